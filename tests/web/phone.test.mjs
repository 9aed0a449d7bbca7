// The browser build played by touch on a phone-sized Chromium: taps through the career's
// screens, the career kept across a reload and a browser restart, the back gesture, offline
// play and sound. Screenshots of each step go to docs/pictures/web-*.png.
import assert from 'node:assert/strict';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, describe, test} from 'node:test';
import {driver, launch, launchWithProfile, openGame, phone, picture, startServer, swipe, tap, toPage,
        until, waitForFirstFrame} from './phone.mjs';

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

describe('the saved career', () => {
  test('survives a reload and a browser restart', async () => {
    const profile = mkdtempSync(join(tmpdir(), 'kickvale-profile-'));
    try {
      let context = await launchWithProfile(profile);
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
      await context.close();
    } finally {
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
    await tap(page, 'Canvas/SettingsButton');
    await page.waitForFunction(() => Module.kv.soundState() === 'running', null, {timeout: 5000});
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
