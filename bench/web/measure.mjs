// Figures of the browser build in headless Chromium with the phone's screen, beside a floor
// measured in the same run (docs/benchmarks.md):
//   node bench/web/measure.mjs [RUNS]        after ./scripts/web --build-only
// - start: navigation to the first whole frame of the menu, against a page that loads an
//   empty wasm module and draws one frame (bench/web/floor.c);
// - frame: the main thread's time per display frame that stepped the game (steps + drawing);
// - download: what a first visit fetches, gzip-compressed as the page is served.
import {execFileSync} from 'node:child_process';
import {copyFileSync, existsSync, mkdirSync, readFileSync} from 'node:fs';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';
import {launch, pageDir, phone, root, startServer, tap, until} from '../../tests/web/phone.mjs';
import {servePage} from '../../src/platform/backend/web/tools/serve.mjs';

const runs = Number(process.argv[2] || 9);
const floorDir = join(root, 'build-web', 'floor');
if (!existsSync(join(floorDir, 'floor.wasm'))) {
  mkdirSync(floorDir, {recursive: true});
  execFileSync('emcc', ['-O2', join(root, 'bench/web/floor.c'), '-o', join(floorDir, 'floor.js')],
               {stdio: 'inherit', env: {...process.env, NODE_PATH: '/usr/share/nodejs'}});
}
copyFileSync(join(root, 'bench/web/floor.html'), join(floorDir, 'index.html'));

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

const {server, url} = await startServer();
const floorServer = await servePage(floorDir, '127.0.0.1', 0);
const floorUrl = `http://127.0.0.1:${floorServer.address().port}/`;
const browser = await launch();

async function firstFrame(address) {
  const context = await browser.newContext(phone);  // nothing cached, no service worker yet
  const page = await context.newPage();
  await page.goto(address);
  const ms = await page.waitForFunction(() => {
    const mark = performance.getEntriesByName('kickvale-first-frame')[0];
    return mark ? mark.startTime : 0;
  }, null, {timeout: 30000}).then((handle) => handle.jsonValue());
  await context.close();
  return ms;
}

const game = [];
const floor = [];
for (let i = 0; i < runs; i++) {
  floor.push(await firstFrame(floorUrl));
  game.push(await firstFrame(url));
}

async function frameTimes(page, seconds) {
  await page.evaluate(() => {
    Module.kv.frameTimes.length = 0;
    Module.kv.frameIntervals.length = 0;
  });
  await page.waitForTimeout(seconds * 1000);
  return page.evaluate(() => ({work: Module.kv.frameTimes.slice(), apart: Module.kv.frameIntervals.slice()}));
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
await page.waitForTimeout(1000);
const matchFrames = await frameTimes(page, 4);
await context.close();
await browser.close();
server.close();
floorServer.close();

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
console.log(`start (median of ${runs}): game ${f(median(game))} ms, floor ${f(median(floor))} ms, ` +
            `ratio ${(median(game) / median(floor)).toFixed(2)}`);
console.log(`  game runs: ${game.map(f).join(' ')}`);
console.log(`  floor runs: ${floor.map(f).join(' ')}`);
for (const [name, frames] of [['menu', menuFrames], ['match screen', matchFrames]]) {
  console.log(`frame, ${name}: main thread median ${f(median(frames.work))} ms, frames ` +
              `${f(median(frames.apart))} ms apart (median) over ${frames.work.length} frames`);
}
console.log(`download: ${(zipped / 1024).toFixed(0)} KiB gzip (${(raw / 1024).toFixed(0)} KiB raw), ${files.length} files`);
console.log(sizes.join('\n'));
