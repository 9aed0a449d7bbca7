// Figures of the browser build in headless Chromium with the phone's screen, beside floors
// measured in the same run (docs/benchmarks.md):
//   node bench/web/measure.mjs [RUNS] [PAGE...]   after ./scripts/web --build-only
// (other built pages, such as a copy of build-web/page from another commit, have their starts
// measured in the same turns, one after another: floor, this build, each page given)
// - start: navigation to the first whole frame of the menu, against a page that loads an
//   empty wasm module and draws one frame (bench/web/floor.c); the page's own marks say where
//   the time went;
// - frame: a field match with the camera following a pass up the pitch, against a page that
//   draws one picture the size of the canvas each display frame (bench/web/frame-floor.html):
//   the main thread's time per display frame (steps and drawing) and the time between frames;
// - download: what a first visit fetches, gzip-compressed as the page is served.
import {execFileSync} from 'node:child_process';
import {copyFileSync, existsSync, mkdirSync, readFileSync} from 'node:fs';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';
import {driver, launch, pageDir, phone, root, startServer, swipe, tap, until} from '../../tests/web/phone.mjs';
import {servePage} from '../../src/platform/backend/web/tools/serve.mjs';

const runs = Number(process.argv[2] || 9);
const others = process.argv.slice(3);
const floorDir = join(root, 'build-web', 'floor');
if (!existsSync(join(floorDir, 'floor.wasm'))) {
  mkdirSync(floorDir, {recursive: true});
  execFileSync('emcc', ['-O2', join(root, 'bench/web/floor.c'), '-o', join(floorDir, 'floor.js')],
               {stdio: 'inherit', env: {...process.env, NODE_PATH: '/usr/share/nodejs'}});
}
copyFileSync(join(root, 'bench/web/floor.html'), join(floorDir, 'index.html'));
copyFileSync(join(root, 'bench/web/frame-floor.html'), join(floorDir, 'frame.html'));

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

const {server, url} = await startServer();
const floorServer = await servePage(floorDir, '127.0.0.1', 0);
const floorUrl = `http://127.0.0.1:${floorServer.address().port}/`;
const otherServers = [];
for (const dir of others) otherServers.push(await servePage(dir, '127.0.0.1', 0));
const otherUrls = otherServers.map((s) => `http://127.0.0.1:${s.address().port}/`);
const browser = await launch();

const kMarks = ['kickvale-fonts', 'kickvale-data-read', 'kickvale-start', 'kickvale-main', 'kickvale-first-list',
                'kickvale-first-frame'];

async function firstFrame(address) {
  const context = await browser.newContext(phone);  // nothing cached, no service worker yet
  const page = await context.newPage();
  const phases = {};
  page.on('console', (message) => {
    for (const line of message.text().split('\n')) {
      const phase = /^ {2}([a-z ]+?) +([\d.]+)$/.exec(line);
      if (phase) phases[phase[1]] = Number(phase[2]);
    }
  });
  await page.goto(address);
  await page.waitForFunction(() => performance.getEntriesByName('kickvale-first-frame').length > 0,
                             null, {timeout: 30000});
  await page.waitForTimeout(100);
  const marks = await page.evaluate((names) => {
    const at = {};
    for (const name of names) {
      const mark = performance.getEntriesByName(name)[0];
      if (mark) at[name] = mark.startTime;
    }
    const wasm = performance.getEntriesByName(new URL('kickvale.wasm', location.href).href)[0];
    if (wasm) at['kickvale.wasm fetched'] = wasm.responseEnd;
    return at;
  }, kMarks);
  await context.close();
  return {ms: marks['kickvale-first-frame'], marks, phases};
}

const game = [];
const floor = [];
const other = others.map(() => []);
for (let i = 0; i < runs; i++) {
  floor.push(await firstFrame(floorUrl));
  game.push(await firstFrame(url));
  for (let j = 0; j < others.length; j++) other[j].push(await firstFrame(otherUrls[j]));
}

async function frameTimes(page, seconds) {
  await page.evaluate(() => {
    Module.kv.frameTimes.length = 0;
    Module.kv.frameIntervals.length = 0;
  });
  await page.waitForTimeout(seconds * 1000);
  return page.evaluate(() => ({work: Module.kv.frameTimes.slice(), apart: Module.kv.frameIntervals.slice()}));
}

async function cameraY(page) {
  try {
    await driver(page, 'expect position "Main Camera" 0 -1000');
  } catch (error) {
    const found = /found \(([-\d.e]+), ([-\d.e]+)\)/.exec(error.message);
    if (found) return Number(found[2]);
    throw error;
  }
  return -1000;
}

const context = await browser.newContext(phone);
const page = await context.newPage();
await page.goto(url);
await until(page, 'expect screen MenuScreen', 30000);
await page.waitForTimeout(1000);
const menuFrames = await frameTimes(page, 4);
await tap(page, 'Canvas/NewGameButton');
await until(page, 'expect screen TeamSelectScreen');
await tap(page, 'Canvas/Panel/Team6');
await tap(page, 'Canvas/NextButton');
await until(page, 'expect screen MatchSelectScreen');
await tap(page, 'Canvas/NextMatchButton');
await until(page, 'expect screen MatchSplashScreen');
await tap(page, 'Canvas/PlayButton');
await until(page, 'expect screen PuzzleGameplay');
await tap(page, '"Main Camera/Tutorial/OkButton"');
await until(page, 'expect field GameManager.isGameStarted true', 15000);
await page.waitForTimeout(500);
// A pass up the right of the pitch: the camera follows the ball while the frames are timed.
const cameraFrom = await cameraY(page);
await page.evaluate(() => {
  Module.kv.frameTimes.length = 0;
  Module.kv.frameIntervals.length = 0;
});
await swipe(page, [[360, 1000], [375, 950], [395, 850], [430, 700]]);
await page.waitForTimeout(1500);
const matchFrames = await page.evaluate(() => ({work: Module.kv.frameTimes.slice(),
                                                 apart: Module.kv.frameIntervals.slice()}));
const cameraRise = (await cameraY(page)) - cameraFrom;
await context.close();

const floorContext = await browser.newContext(phone);
const floorPage = await floorContext.newPage();
await floorPage.goto(floorUrl + 'frame.html');
await floorPage.waitForTimeout(1000);
await floorPage.evaluate(() => {
  floorFrames.work.length = 0;
  floorFrames.apart.length = 0;
});
await floorPage.waitForTimeout(2000);
const floorFrames = await floorPage.evaluate(() => floorFrames);
await floorContext.close();

await browser.close();
server.close();
floorServer.close();
for (const s of otherServers) s.close();

const files = JSON.parse(/const FILES = (.*);/.exec(readFileSync(join(pageDir, 'sw.js'), 'utf8'))[1])
  .filter((f) => f !== './').concat(['sw.js']);
let raw = 0;
let zipped = 0;
const sizes = [];
for (const file of files) {
  const bytes = readFileSync(join(pageDir, file));
  const packed = gzipSync(bytes, {level: 9}).length;
  raw += bytes.length;
  zipped += packed;
  sizes.push(`  ${file}: ${(bytes.length / 1024).toFixed(0)} KiB, ${(packed / 1024).toFixed(0)} KiB gzip`);
}

const f = (v) => v.toFixed(1);
const gameMs = game.map((r) => r.ms);
const floorMs = floor.map((r) => r.ms);
console.log(`start (median of ${runs}): game ${f(median(gameMs))} ms, floor ${f(median(floorMs))} ms, ` +
            `ratio ${(median(gameMs) / median(floorMs)).toFixed(2)}`);
console.log(`  game runs: ${gameMs.map(f).join(' ')}`);
console.log(`  floor runs: ${floorMs.map(f).join(' ')}`);
const markNames = ['kickvale.wasm fetched', ...kMarks];
const stages = (starts) => {
  console.log('  the game\'s marks, median ms after navigation: ' +
              markNames.map((n) => `${n.replace('kickvale-', '')} ${f(median(starts.map((r) => r.marks[n] ?? NaN)))}`).join(', '));
  const phaseNames = Object.keys(starts[0].phases);
  console.log('  its start in the program, median ms: ' +
              phaseNames.map((n) => `${n} ${f(median(starts.map((r) => r.phases[n] ?? NaN)))}`).join(', '));
};
stages(game);
for (let j = 0; j < others.length; j++) {
  const ms = other[j].map((r) => r.ms);
  console.log(`start of ${others[j]}: ${f(median(ms))} ms, ratio ${(median(ms) / median(floorMs)).toFixed(2)}`);
  console.log(`  runs: ${ms.map(f).join(' ')}`);
  stages(other[j]);
}
const frameLine = (name, frames) => `frame, ${name}: main thread median ${median(frames.work).toFixed(2)} ms, ` +
    `frames ${f(median(frames.apart))} ms apart (median) over ${frames.work.length} frames`;
console.log(frameLine('menu', menuFrames));
console.log(frameLine(`match, the camera ${f(cameraRise)} units up`, matchFrames));
console.log(frameLine('floor (one picture a frame)', floorFrames));
console.log(`  match / floor, frames apart: ${(median(matchFrames.apart) / median(floorFrames.apart)).toFixed(2)}`);
console.log(`download: ${(zipped / 1024).toFixed(0)} KiB gzip (${(raw / 1024).toFixed(0)} KiB raw), ${files.length} files`);
console.log(sizes.join('\n'));
