// Plays the browser build in Chromium the way a player does: a fresh browser profile loads the page,
// waits for the menu, taps letters with a finger and swipes them clear, plays one letter level by
// pressing its letters with the real mouse, checks the win screen, reloads the page and checks that the
// progress and the coins survived.

import path from 'node:path';
import {
  bootSeconds, chooseEnglish, coinsCounter, continueAfter, letterBoardReady, levelNumber, menuReady, object,
  openCategory, pagePoint, play, pressUntil, reachMenu, spell, stepSeconds, tap, textOf, waitFor,
  waitForLanguagePopup, waitForStill, waitForWin, waitUntil,
} from './game-page.mjs';
import { firstLetterCategory } from './shipped-content.mjs';
import { storageState, storedRecord, waitForStoredSave } from './stored-progress.mjs';
import { StepFailure, newPage, outFolder, pageUrl, runBrowserTest, step, touchPhone } from './test-run.mjs';

const slots = 'Canvas/Game/LettersFields';

// A finger's swipe from the object at `wanted`, `dx` page pixels sideways, through the browser's touch events.
async function swipe(page, state, wanted, dx) {
  const { x, y } = await pagePoint(page, state, wanted);
  const touch = await page.context().newCDPSession(page);
  await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
  for (let i = 1; i <= 10; ++i) {
    await page.waitForTimeout(20);  // a finger's pace
    await touch.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: x + (dx * i) / 10, y }] });
  }
  await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await touch.detach();
}

// What comes in last on the win screen of the Continue button `win`: the player's figure walks on, then
// the reward's coin moves out beside its amount.
function winEntrance(win) {
  const screen = win.slice(0, -'/Continue'.length);
  return ['WinMan', 'Reward/Coin', 'Reward/Cost'].map((part) => `${screen}/${part}`);
}

function winShown(state, win) {
  const [, coin, amount] = winEntrance(win).map((part) => object(state, part));
  return object(state, win) && (!coin || !amount || coin.x < amount.x);
}

// The level screen of the button `opened` (from openCategory) leads to, once its board takes letters.
async function enterLevel(page, opened) {
  return pressUntil(page, opened.state, opened.button, 'the letter board', letterBoardReady);
}

runBrowserTest('play', async (browser) => {
  const level = firstLetterCategory();
  const answer = level.levels[0].rightAnswer;
  const context = await touchPhone(browser);
  const page = await newPage(context, 'page');

  step('load the page and wait for the first start\'s language choice');
  await page.goto(pageUrl);
  const popup = await waitForLanguagePopup(page);
  await page.locator('#loading').waitFor({ state: 'hidden', timeout: stepSeconds * 1000 }).catch(() => {
    throw new StepFailure('the loading indicator is still shown over the running game');
  });
  const box = await page.locator('#canvas').boundingBox();
  if (Math.round(box.width) !== 412 || Math.round(box.height) !== 892) {
    throw new StepFailure(`the canvas is ${box.width} x ${box.height}, not the whole 412 x 892 page`);
  }

  step('choose English and wait for the menu');
  await chooseEnglish(page, popup);
  await waitForStill(page, 'a still menu', [play], menuReady);
  const menuShot = path.join(outFolder, 'menu.png');
  await page.screenshot({ path: menuShot });

  step(`open "${level.category}" in "${level.group}"`);
  let opened = await openCategory(page, level);
  if (!/^\d+\/\d+$/.test(opened.progress || '')) {
    throw new StepFailure(`"${level.category}" shows "${opened.progress}" instead of its progress: is it locked?`);
  }
  let state = await enterLevel(page, opened);
  const coinsBefore = Number(textOf(state, coinsCounter));
  const levelBefore = Number(textOf(state, levelNumber));

  step('tap two letters with a finger, then swipe the answer clear');
  await spell(page, [...answer.replace(/ /g, '')].slice(0, 2).join(''), tap);
  const firstSlot = slots + '/LetterField[0]';
  state = await waitFor(page, 'the tapped letters in the slots', (s) => textOf(s, firstSlot + '/Text') && s);
  await swipe(page, state, firstSlot, 200);
  await waitFor(page, 'empty slots after the swipe', (s) =>
    s.objects.every((o) => !o.path.startsWith(slots + '/') || !o.path.endsWith('/Text') || o.text === ''));

  step(`spell "${answer}" on the board with the mouse`);
  await spell(page, answer);

  step('check the win screen');
  const win = await waitForWin(page);
  await waitForStill(page, 'the win screen at rest', winEntrance(win), (s) => winShown(s, win));
  const winShot = path.join(outFolder, 'win.png');
  await page.screenshot({ path: winShot });
  state = await continueAfter(page, win, levelBefore);
  const coinsAfter = Number(textOf(state, coinsCounter));
  if (!(coinsAfter > coinsBefore)) throw new StepFailure(`the coins went from ${coinsBefore} to ${coinsAfter}`);
  await waitForStoredSave(page, 'the win and its coins in IndexedDB', (save) =>
    save.coinsCount === coinsAfter && (storedRecord(save, level.folder) || {}).currentLevel === levelBefore + 1);

  step('reload the page and check that the progress survived');
  await page.reload();
  await reachMenu(page, false);
  opened = await openCategory(page, level);
  const expected = `1/${level.levels.length}`;
  if (opened.progress !== expected) {
    throw new StepFailure(`"${level.category}" shows "${opened.progress}" after the reload, not ${expected}`);
  }
  state = await enterLevel(page, opened);
  const levelNow = Number(textOf(state, levelNumber));
  const coinsNow = Number(textOf(state, coinsCounter));
  if (levelNow !== levelBefore + 1 || coinsNow !== coinsAfter) {
    throw new StepFailure(`after the reload the level screen shows level ${levelNow} and ${coinsNow} coins, ` +
                          `not level ${levelBefore + 1} and ${coinsAfter}`);
  }

  step('a page that cannot read the browser\'s storage starts without it and leaves the stored progress alone');
  // Only the start's read is refused: the writes after it would reach the storage, and a copy of this
  // page's empty folder would wipe the progress stored there.
  await page.goto('about:blank');  // one page of the game at a time owns the stored progress
  const unreadable = await newPage(context, 'unreadable page');
  await unreadable.addInitScript(() => {
    const open = indexedDB.open.bind(indexedDB);
    let refused = false;
    indexedDB.open = (...args) => {
      if (refused) return open(...args);
      refused = true;
      throw new Error('refused by the browser test');
    };
  });
  const warned = unreadable.waitForEvent('console', {
    predicate: (message) => message.text().includes('this session\'s progress is not stored'),
    timeout: (bootSeconds + stepSeconds) * 1000,
  }).then(() => true, () => false);
  await unreadable.goto(pageUrl);
  await reachMenu(unreadable, true);  // the language chosen: a preference write
  if (!(await warned)) throw new StepFailure('the page without storage never said that its progress is not stored');
  await waitUntil(unreadable, 'no copy to IndexedDB under way', async () => !(await storageState(unreadable)).copying);
  await unreadable.close();
  const reader = await newPage(context, 'reader');
  await reader.goto(pageUrl);
  await reachMenu(reader, false);
  const kept = await openCategory(reader, level);
  if (kept.progress !== expected) {
    throw new StepFailure(`after a start without storage "${level.category}" shows "${kept.progress}", not ${expected}`);
  }
  await reader.close();

  console.log(`play test passed: "${answer}" solved in "${level.category}", coins ${coinsBefore} -> ` +
              `${coinsAfter}, level ${levelNow} and the coins kept across the reload`);
  console.log(`screenshots: ${menuShot}, ${winShot}`);
});
