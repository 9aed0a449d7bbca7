// A phone in Chromium for the browser build's tests and measurements: the built page served
// on 127.0.0.1, Debian's Chromium driven by playwright-core with a phone's screen and touch.
import {execFileSync} from 'node:child_process';
import {existsSync, mkdirSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';
import {servePage} from '../../src/platform/backend/web/tools/serve.mjs';

export const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const pageDir = process.env.KICKVALE_WEB_PAGE || join(root, 'build-web', 'page');
export const pictures = join(root, 'docs', 'pictures');

export const phone = {
  viewport: {width: 390, height: 844},
  deviceScaleFactor: 3,
  hasTouch: true,
  isMobile: true,
};

// Chromium from KICKVALE_CHROMIUM, else the one on the path.
export function chromiumPath() {
  if (process.env.KICKVALE_CHROMIUM) return process.env.KICKVALE_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('which', [name], {encoding: 'utf8'}).trim();
    } catch {
      // try the next name
    }
  }
  throw new Error('no chromium on the path (Debian: apt-get install chromium), or set KICKVALE_CHROMIUM');
}

// Without these Chromium reaches for Google's servers, which a closed network refuses.
const kArgs = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
               '--disable-component-update', '--disable-sync'];
// More for measurements, such as KICKVALE_CHROMIUM_FLAGS=--js-flags=--no-wasm-lazy-compilation.
kArgs.push(...(process.env.KICKVALE_CHROMIUM_FLAGS || '').split(' ').filter(Boolean));

export async function startServer() {
  if (!existsSync(join(pageDir, 'kickvale.wasm'))) {
    throw new Error(`${pageDir} has no built page: run ./scripts/web --build-only first`);
  }
  const server = await servePage(pageDir, '127.0.0.1', 0);
  return {server, url: `http://127.0.0.1:${server.address().port}/`};
}

export function launch() {
  return chromium.launch({executablePath: chromiumPath(), args: kArgs});
}

// A browser with a profile folder of its own, kept on disk between launches.
export function launchWithProfile(folder) {
  return chromium.launchPersistentContext(folder, {executablePath: chromiumPath(), args: kArgs, ...phone});
}

// A tab of the phone on the game, once its first whole frame is drawn.
export async function openGame(context, url) {
  const page = context.pages()[0] || await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  page.problems = problems;
  await page.goto(url);
  await waitForFirstFrame(page);
  return page;
}

export async function waitForFirstFrame(page) {
  await page.waitForFunction(() => window.Module && Module.kv && Module.kv.firstCompleteFrame > 0,
                             null, {timeout: 30000});
}

// One line through the page's driver hook; throws with the driver's reason when it fails.
export async function driver(page, line) {
  const answer = await page.evaluate((l) => Module.ccall('kv_command', 'string', ['string'], [l]), line);
  if (!answer.startsWith('ok')) throw new Error(`${line}: ${answer}`);
  return answer.slice(3);
}

// Waits until the driver line holds (the game runs on display frames meanwhile).
export async function until(page, line, timeout = 10000) {
  const end = Date.now() + timeout;
  for (;;) {
    try {
      return await driver(page, line);
    } catch (error) {
      if (Date.now() > end) throw error;
    }
    await page.waitForTimeout(50);
  }
}

// Reference pixels (720 x 1280, origin top left) to the page's CSS pixels.
export async function toPage(page, x, y) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('game').getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height};
  });
  return {x: box.left + x / 720 * box.width, y: box.top + y / 1280 * box.height};
}

// A finger tap on what the game shows at PATH. A new screen ignores presses in its first 0.2 s
// (so a quick double tap cannot reach through it), and no finger is quicker than that.
export async function tap(page, path) {
  await page.waitForTimeout(250);
  const [x, y] = (await until(page, `where ${path}`)).split(' ').map(Number);
  const at = await toPage(page, x, y);
  await page.touchscreen.tap(at.x, at.y);
}

// A finger drawn across the screen through the points (reference pixels), a frame apart.
export async function swipe(page, points) {
  const cdp = await page.context().newCDPSession(page);
  const at = [];
  for (const [x, y] of points) at.push(await toPage(page, x, y));
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [at[0]]});
  for (const p of at.slice(1)) {
    await page.waitForTimeout(20);
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: [p]});
  }
  await page.waitForTimeout(20);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await cdp.detach();
}

export async function picture(page, name) {
  mkdirSync(pictures, {recursive: true});
  await page.screenshot({path: join(pictures, `web-${name}.png`), scale: 'css'});
}
