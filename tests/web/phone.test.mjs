// The browser build played by touch on a phone-sized Chromium: taps through the career's
// screens, the career kept across a reload and a browser restart, the back gesture, offline
// play and sound. Screenshots of each step go to docs/pictures/web-*.png.
import assert from 'node:assert/strict';
import {mkdtempSync, readdirSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, describe, test} from 'node:test';
import {driver, launch, launchWithProfile, openGame, pageDir, phone, picture, root, startServer, swipe,
        tap, toPage, until, waitForFirstFrame} from './phone.mjs';

let server;
let url;
let browser;

before(async () => {
  ({server, url} = await startServer());
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.close();
});

async function freshPhone() {
  const context = await browser.newContext(phone);
  return {context, page: await openGame(context, url)};
}

// From the menu of a new career to the group table with team 6 (South Korea).
async function pickTeam(page) {
  await tap(page, 'Canvas/NewGameButton');
  await until(page, 'expect screen TeamSelectScreen');
  await tap(page, 'Canvas/Panel/Team6');
  await tap(page, 'Canvas/NextButton');
  await until(page, 'expect screen MatchSelectScreen');
}

// Whether the screen runs the real field match rather than its stand-in.
async function hasFieldMatch(page) {
  try {
    await driver(page, 'expect field FootBallScript.isBallInMotion false');
    return true;
  } catch (error) {
    // Only a missing ball means the stand-in; a ball without the field is a fault to report.
    if (/no component type FootBallScript|no active FootBallScript/.test(error.message)) return false;
    throw error;
  }
}

describe('the career by touch', () => {
  test('taps go from the menu through team selection, the table and the splash into the match', async () => {
    const {context, page} = await freshPhone();
    await until(page, 'expect screen MenuScreen');
    await driver(page, 'expect shown Canvas/NewGameButton');
    await picture(page, 'menu');

    await tap(page, 'Canvas/NewGameButton');
    await until(page, 'expect screen TeamSelectScreen');
    await page.waitForTimeout(500);
    await picture(page, 'team-select');
    await tap(page, 'Canvas/Panel/Team6');
    await tap(page, 'Canvas/NextButton');
    await until(page, 'expect screen MatchSelectScreen');
    await driver(page, 'expect store playerteamid 6');
    await page.waitForTimeout(500);
    await picture(page, 'table');

    await tap(page, 'Canvas/NextMatchButton');
    await until(page, 'expect screen MatchSplashScreen');
    await page.waitForTimeout(800);
    await picture(page, 'splash');
    await tap(page, 'Canvas/PlayButton');
    await until(page, 'expect screen PuzzleGameplay');
    await page.waitForTimeout(800);
    await picture(page, 'match');
    assert.deepEqual(page.problems, []);
    await context.close();
  });

  test('a swipe in the field match shoots the ball', async (t) => {
    const {context, page} = await freshPhone();
    await pickTeam(page);
    await tap(page, 'Canvas/NextMatchButton');
    await until(page, 'expect screen MatchSplashScreen');
    await tap(page, 'Canvas/PlayButton');
    await until(page, 'expect screen PuzzleGameplay');
    if (!(await hasFieldMatch(page))) {
      t.skip('the field match is not built yet (PuzzleGameplay is its stand-in)');
      await context.close();
      return;
    }
    // The first match of a career opens with the tutorial card; its OK button starts it.
    await tap(page, '"Main Camera/Tutorial/OkButton"');
    await until(page, 'expect field GameManager.isGameStarted true', 15000);
    await swipe(page, [[360, 1000], [360, 950], [360, 850], [360, 700]]);
    await until(page, 'expect field FootBallScript.isBallInMotion true', 2000);
    await page.waitForTimeout(300);
    await picture(page, 'match-swipe');
    await context.close();
  });
});

describe('the shoot-out by touch', () => {
  test('a swipe shoots at the goal, and a held drag slides the keeper', async () => {
    const {context, page} = await freshPhone();
    await pickTeam(page);
    await tap(page, 'Canvas/NextMatchButton');
    await until(page, 'expect screen MatchSplashScreen');
    await tap(page, 'Canvas/PlayButton');
    await until(page, 'expect screen PuzzleGameplay');
    // As the match-over panel of a level knockout match would: on to penalties.
    await driver(page, 'set isPenaltyShootout true');
    await driver(page, 'call GameManager.SwitchToMatchResultsScreen');
    await until(page, 'expect screen PenaltyGameplay');
    await until(page, 'expect field PenaltyGameManager.isKickOpen true', 5000);
    await swipe(page, [[360, 1150], [352, 1100], [335, 1020], [318, 950]]);
    await until(page, 'expect field FootBallScript.isBallInMotion true', 2000);
    await page.waitForTimeout(250);
    await picture(page, 'shootout');
    // Whatever the keeper did, the kick ends and the opponent's opens 5 s later.
    await until(page, 'expect field PenaltyGameManager.isPlayerPenaltyTurn false', 3000);
    await until(page, 'expect field PenaltyGameManager.isKickOpen true', 8000);
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [await toPage(page, 360, 1150)]});
    await page.waitForTimeout(40);
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: [await toPage(page, 250, 1150)]});
    await until(page, 'expect position Levels/EnemyPenaltyLevel/Players/Keeper -2.4 -2.62 0.01', 3000);
    await picture(page, 'shootout-keeper');
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    await cdp.detach();
    assert.deepEqual(page.problems, []);
    await context.close();
  });
});

describe('the back gesture', () => {
  test('goes back a screen, and on the menu offers no quit', async () => {
    const {context, page} = await freshPhone();
    await page.goBack();
    await page.waitForTimeout(300);
    await driver(page, 'expect screen MenuScreen');
    await driver(page, 'expect hidden Canvas/ExitDialog');
    await tap(page, 'Canvas/NewGameButton');
    await until(page, 'expect screen TeamSelectScreen');
    await page.goBack();
    await until(page, 'expect screen MenuScreen');
    // Escape is the back key too, and the page stays on the game's address.
    await tap(page, 'Canvas/NewGameButton');
    await until(page, 'expect screen TeamSelectScreen');
    await page.keyboard.press('Escape');
    await until(page, 'expect screen MenuScreen');
    assert.equal(new URL(page.url()).pathname, '/');
    await context.close();
  });

  test('opens the pause screen in the field match', async (t) => {
    const {context, page} = await freshPhone();
    await pickTeam(page);
    await tap(page, 'Canvas/NextMatchButton');
    await until(page, 'expect screen MatchSplashScreen');
    await tap(page, 'Canvas/PlayButton');
    await until(page, 'expect screen PuzzleGameplay');
    if (!(await hasFieldMatch(page))) {
      t.skip('the field match is not built yet (PuzzleGameplay is its stand-in)');
      await context.close();
      return;
    }
    await page.goBack();
    await until(page, 'expect field GameUIScript.isPauseScreenActive true');
    await driver(page, 'expect screen PuzzleGameplay');
    await page.waitForTimeout(300);
    await picture(page, 'pause');
    await context.close();
  });
});

// A display of hz frames a second in place of the browser's own (requestAnimationFrame).
function displayAt(hz) {
  const period = 1000 / hz;
  let next = performance.now();
  window.requestAnimationFrame = (callback) => {
    next = Math.max(next + period, performance.now());
    return setTimeout(() => callback(performance.now()), next - performance.now());
  };
  window.cancelAnimationFrame = (id) => clearTimeout(id);
}

describe('the display', () => {
  // The game steps 60 times a second of play whatever the display's rate, and draws once per
  // display frame: more often than it steps at 120 Hz, less at 30 Hz.
  for (const hz of [120, 30]) {
    test(`at ${hz} Hz draws ${hz} frames a second and steps 60`, async () => {
      // At device scale 1: without a GPU, Chromium rasterises a phone's full canvas in software,
      // slower than 120 times a second.
      const context = await browser.newContext({...phone, deviceScaleFactor: 1});
      await context.addInitScript(displayAt, hz);
      const page = await openGame(context, url);
      await page.waitForTimeout(500);
      const count = () => page.evaluate(() => ({
        at: performance.now(), steps: Module.kv.stepsRun, draws: Module.kv.framesDrawn}));
      const from = await count();
      await page.waitForTimeout(3000);
      const to = await count();
      const seconds = (to.at - from.at) / 1000;
      const steps = (to.steps - from.steps) / seconds;
      const draws = (to.draws - from.draws) / seconds;
      const seen = `${steps.toFixed(1)} steps and ${draws.toFixed(1)} draws a second`;
      assert.ok(steps > 50 && steps < 64, seen);
      // A busy machine misses display frames (on two loaded cores a 120 Hz page showed about 80
      // a second), but it never draws more than it shows, and at 120 Hz it still draws clearly
      // more often than it steps.
      assert.ok(draws > Math.min(hz * 0.7, 66) && draws < hz * 1.1, seen);
      await context.close();
    });
  }
});

describe('the saved career', () => {
  test('goes to IndexedDB after each save, and only then', async () => {
    const {context, page} = await freshPhone();
    const writes = () => page.evaluate(() => Module.kv.syncsDone + Module.kv.syncsInFlight);
    await page.waitForTimeout(500);
    const idle = await writes();
    await page.waitForTimeout(1000);
    assert.equal(await writes(), idle, 'the data folder was written while nothing was saved');
    await driver(page, 'store set webtest 7');
    assert.equal(await writes(), idle + 1);
    await page.waitForFunction((n) => Module.kv.syncsDone === n, idle + 1, {timeout: 5000});
    await context.close();
  });

  test('keeps a save when the page reloads at once after it', async () => {
    const {context, page} = await freshPhone();
    await page.evaluate(() => {
      Module.ccall('kv_command', 'string', ['string'], ['store set webtest 7']);
      location.reload();
    });
    // The new page, not the old one before it unloads.
    await page.waitForFunction(() => performance.getEntriesByType('navigation')[0]?.type === 'reload' &&
                                   window.Module && Module.kv && Module.kv.firstCompleteFrame > 0,
                               null, {timeout: 30000});
    await driver(page, 'expect store webtest 7');
    await context.close();
  });

  test('survives a reload and a browser restart', async () => {
    const profile = mkdtempSync(join(tmpdir(), 'kickvale-profile-'));
    let context;
    try {
      context = await launchWithProfile(profile);
      let page = await openGame(context, url);
      await pickTeam(page);
      await page.reload();
      await waitForFirstFrame(page);
      await driver(page, 'expect store playerteamid 6');
      await driver(page, 'expect shown Canvas/ContinueButton');
      await context.close();

      context = await launchWithProfile(profile);
      page = await openGame(context, url);
      await driver(page, 'expect store playerteamid 6');
      await driver(page, 'expect store playercreated 1');
      await page.waitForTimeout(500);
      await picture(page, 'restart');
      await tap(page, 'Canvas/ContinueButton');
      await until(page, 'expect screen MatchSelectScreen');
    } finally {
      // A browser left open would keep the test run from ending.
      await context?.close();
      rmSync(profile, {recursive: true, force: true});
    }
  });
});

describe('the page', () => {
  test('plays offline once loaded', async () => {
    const context = await browser.newContext(phone);
    const page = await openGame(context, url);
    // Ready means installed, and installing cached every file.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await context.setOffline(true);
    await page.reload();
    await waitForFirstFrame(page);
    await driver(page, 'expect screen MenuScreen');
    await context.close();
  });

  test('says why it cannot start when its files are missing or damaged', async () => {
    const packed = readFileSync(join(pageDir, 'kickvale.data'));
    const cases = [
      {answer: {status: 404, body: 'not found'}, says: /could not be fetched \(kickvale.data: 404/},
      {answer: {status: 200, body: packed.subarray(0, packed.length - 100)}, says: /arrived damaged/},
      {answer: {status: 200, body: '<!doctype html><p>a host\'s own page'}, says: /arrived damaged/},
    ];
    for (const c of cases) {
      const context = await browser.newContext(phone);
      await context.route('**/kickvale.data', (route) => route.fulfill(c.answer));
      const page = await context.newPage();
      await page.goto(url);
      await page.waitForFunction(() => document.getElementById('loading').classList.contains('failed'),
                                 null, {timeout: 15000});
      assert.match(await page.textContent('#loading'), c.says);
      await context.close();
    }
  });

  test('draws each sprite file of flat shapes as the browser draws the file itself', async () => {
    const {context, page} = await freshPhone();
    const folder = join(root, 'assets', 'sprites');
    const files = readdirSync(folder, {recursive: true}).filter((f) => f.endsWith('.svg')).sort();
    const leftOver = [];
    for (const file of files) {
      const text = readFileSync(join(folder, file), 'utf8');
      // At twice its size and a little, so that edges fall between pixels.
      const result = await page.evaluate(async (svg) => {
        const image = new Image();
        image.src = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(svg);
        await image.decode();
        const width = Math.round(image.naturalWidth * 2.2);
        const height = Math.round(image.naturalHeight * 2.2);
        const surface = () => {
          const c = document.createElement('canvas');
          c.width = width;
          c.height = height;
          return c.getContext('2d');
        };
        const browser = surface();
        const shapes = surface();
        browser.drawImage(image, 0, 0, width, height);
        if (!Module.kv.paintShapes(shapes, svg, width, height)) return null;
        const a = browser.getImageData(0, 0, width, height).data;
        const b = shapes.getImageData(0, 0, width, height).data;
        let far = 0;
        let most = 0;
        for (let i = 0; i < a.length; i++) {
          const d = Math.abs(a[i] - b[i]);
          if (d > 32) far++;
          most = Math.max(most, d);
        }
        return {share: far / a.length, most};
      }, text);
      if (!result) {
        leftOver.push(file);
        continue;
      }
      // Anti-aliased edges may differ a little; a shape misplaced or miscoloured does not.
      assert.ok(result.share < 0.001 && result.most < 80,
                `${file}: ${(100 * result.share).toFixed(3)} % of channels differ, by up to ${result.most}`);
    }
    // Only what the canvas's paths cannot draw alike is left to the browser.
    const needsBrowser = (file) => /\sopacity=|Gradient|<text|<use|<image|style=/.test(
      readFileSync(join(folder, file), 'utf8'));
    assert.deepEqual(leftOver, files.filter(needsBrowser));
    await context.close();
  });

  test('draws what a camera shows only inside its viewport', async () => {
    const {context, page} = await freshPhone();
    // Two rectangles in the page's item layout (runtime.js), drawn in one go between the game's
    // frames: the screen in white clipped to a camera's viewport, then a red one unclipped.
    const pixels = await page.evaluate(() => {
      const kItemFloats = 24;
      const items = [
        {rgba: [1, 1, 1, 1], center: [360, 640], size: [720, 1280], clip: [180, 320, 90, 160]},
        {rgba: [1, 0, 0, 1], center: [600, 1200], size: [100, 100], clip: [0, 0, 0, 0]},
      ];
      const pointer = Module._malloc(items.length * kItemFloats * 4);
      const f = Module.HEAPF32;
      items.forEach((item, i) => {
        const o = (pointer >> 2) + i * kItemFloats;
        f.fill(0, o, o + kItemFloats);
        f[o] = 1;  // a rectangle
        f.set(item.rgba, o + 2);
        f.set(item.center, o + 6);
        f.set(item.size, o + 8);
        f.set(item.clip, o + 20);
      });
      Module.kv.draw(pointer, items.length, 0, 0, 0, 0, 0, 1);
      Module._free(pointer);
      const canvas = document.getElementById('game');
      const scale = canvas.width / 720;
      const at = (x, y) => Array.from(canvas.getContext('2d').getImageData(
        Math.round(x * scale), Math.round(y * scale), 1, 1).data.slice(0, 3));
      return {inside: at(180, 320), edge: at(265, 475), outside: at(400, 320), after: at(600, 1200)};
    });
    assert.deepEqual(pixels, {inside: [255, 255, 255], edge: [255, 255, 255], outside: [0, 0, 0],
                              after: [255, 0, 0]});
    await context.close();
  });

  test('fits the screen without scrolling, and sound starts with the first touch and stops while hidden', async () => {
    const {context, page} = await freshPhone();
    const layout = await page.evaluate(() => {
      const r = document.getElementById('game').getBoundingClientRect();
      return {width: r.width, height: r.height, scrollHeight: document.documentElement.scrollHeight,
              innerHeight: window.innerHeight, innerWidth: window.innerWidth};
    });
    assert.ok(Math.abs(layout.width / layout.height - 720 / 1280) < 0.01, JSON.stringify(layout));
    assert.ok(layout.height <= layout.innerHeight && layout.width <= layout.innerWidth);
    assert.ok(layout.scrollHeight <= layout.innerHeight, 'the page scrolls');

    assert.notEqual(await page.evaluate(() => Module.kv.soundState()), 'running');
    assert.equal(await page.evaluate(() => Module.kv.voicesPlaying()), 0);
    await tap(page, 'Canvas/SettingsButton');
    await page.waitForFunction(() => Module.kv.soundState() === 'running', null, {timeout: 5000});
    // The menu's music waited for the touch, and starts with it.
    await page.waitForFunction(() => Module.kv.voicesPlaying() > 0, null, {timeout: 5000});
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', {configurable: true, get: () => true});
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await page.waitForFunction(() => Module.kv.soundState() === 'suspended', null, {timeout: 5000});
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', {configurable: true, get: () => false});
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await page.waitForFunction(() => Module.kv.soundState() === 'running', null, {timeout: 5000});
    await context.close();
  });
});
