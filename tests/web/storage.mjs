// The browser build keeps the player's progress in IndexedDB: each part starts from a fresh browser
// profile and checks what reaches the storage, and what a reload brings back.
// - paid actions inside a level (a shot plank, paid scratching) are stored at once, and a hidden page saves;
// - two tabs: the second waits and offers to play here, and takes over only after the first has saved;
// - a full storage, a browser without IndexedDB and an IndexedDB that never answers: the game plays on
//   in memory and says once that the progress is not being saved; a full storage is tried again.

import {
  bootSeconds, coinsCounter, dump, levelNumber, object, openLevel, otherTabText, pagePoint, press, pressUntil,
  reachMenu, solveLevel, textOf, waitFor, waitForStill, waitUntil,
} from './game-page.mjs';
import { categoryOf, recordOpening } from './shipped-content.mjs';
import {
  seedSave, storageState, storedFile, storedRecord, storedSave, waitForNewCopy, waitForStoredSave,
} from './stored-progress.mjs';
import { StepFailure, newPage, pageUrl, runBrowserTest, step } from './test-run.mjs';

const action = 'Canvas/Game/Task/Card/GameActions/Action';
const picture = 'Canvas/Game/Task/Card/TaskImage';
const saveFailureNotice = 'Canvas/SaveFailureNotice/Text';
const saveFailedText = 'Your progress could not be saved';

async function freshPage(browser, name, initScript) {
  const context = await browser.newContext({ viewport: { width: 412, height: 892 } });
  if (initScript) await context.addInitScript(initScript);
  return newPage(context, name);
}

async function coins(page) {
  return Number(textOf(await dump(page), coinsCounter));
}

// Shoots one plank of a planks level and scratches a paid film of an erasure level, each reaching the
// storage before the page is reloaded.
async function paidActionsSurviveAReload(browser) {
  const page = await freshPage(browser, 'paid', () => {
    window.glimpsePersistAsked = false;
    if (navigator.storage) {
      navigator.storage.persist = () => {
        window.glimpsePersistAsked = true;
        return Promise.resolve(true);
      };
    }
  });
  // The planks and erasure categories open only after the ones before them, or once played: a save
  // says they have been.
  const planks = categoryOf('plants');
  const erasure = categoryOf('birds_bugs');
  await seedSave(page, pageUrl, { coinsCount: 500, ads: true,
                                  levelsInfo: [recordOpening(planks.folder), recordOpening(erasure.folder)] });
  step('a fresh start asks the browser to keep its storage');
  await page.goto(pageUrl);
  await reachMenu(page, true);
  if (!(await page.evaluate(() => window.glimpsePersistAsked))) {
    throw new StepFailure('the page never asked navigator.storage.persist() to keep the save');
  }

  step(`shoot a plank in "${planks.category}"`);
  let state = await openLevel(page, planks);
  state = await waitFor(page, 'the aim button', (s) => (object(s, action) || {}).interactable && s);
  const before = await coins(page);
  const price = Number(textOf(state, action + '/Price/Text'));
  // The crosshair comes out (the first press may only close the tutorial's hint).
  await pressUntil(page, state, action, 'the crosshair', (s) => object(s, 'Canvas/Game/Task/Card/Aim') && s);
  await press(page, await dump(page), action);  // and shoots
  await waitFor(page, `the coins down by ${price}`, (s) => Number(textOf(s, coinsCounter)) === before - price && s);
  await waitForStoredSave(page, 'the shot and its price in IndexedDB', (save) =>
    save.coinsCount === before - price && (storedRecord(save, planks.folder) || {}).openedPlanks?.length === 1);

  step('reload: the coins stay spent');
  await page.reload();
  await reachMenu(page, false);
  await openLevel(page, planks);
  if ((await coins(page)) !== before - price) {
    throw new StepFailure(`after the reload the level shows ${await coins(page)} coins, not ${before - price}`);
  }

  step('a hidden page saves the level');
  const saved = await storedFile(page, 'saves.json');
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await waitForNewCopy(page, 'saves.json', saved, 'the hidden page\'s save reaching IndexedDB');
  await page.evaluate(() => {
    delete document.visibilityState;
    document.dispatchEvent(new Event('visibilitychange'));
  });

  step(`scratch a paid part of the film in "${erasure.category}"`);
  await page.reload();
  await reachMenu(page, false);
  await openLevel(page, erasure);
  const coinsBefore = await coins(page);
  const box = await page.locator('#canvas').boundingBox();
  // The picture slides in: it is scratched once it has come to rest, where two looks agree.
  const resting = await waitForStill(page, 'the picture at rest', [picture], (s) => {
    const shown = object(s, picture);
    return shown && shown.x > 0 && shown.x < s.screen[0];
  });
  const centre = await pagePoint(page, resting, picture);
  await waitUntil(page, 'a price paid for scratching', async () => {
    for (let row = 0; row < 6; ++row) {
      const y = centre.y + row * 14;
      // A finger's pace: the game reads where the pointer is once a frame.
      await page.mouse.move(centre.x - box.width * 0.3, y);
      await page.mouse.down();
      for (let i = 1; i <= 24; ++i) {
        await page.waitForTimeout(20);
        await page.mouse.move(centre.x + box.width * (i / 24 * 0.6 - 0.3), y);
      }
      await page.mouse.up();
    }
    return (await coins(page)) < coinsBefore;
  }, 60);
  const paid = await coins(page);
  await waitForStoredSave(page, `the paid scratching in IndexedDB (${paid} coins, the film's mask named)`, (save) =>
    save.coinsCount === paid && (storedRecord(save, erasure.folder) || {}).maskPath);
  if (!(await storedFile(page, `${erasure.folder}mask.png`))) throw new StepFailure('IndexedDB holds no mask of the film');

  step('reload: the scratching stays paid');
  await page.reload();
  await reachMenu(page, false);
  await openLevel(page, erasure);
  if ((await coins(page)) !== paid) {
    throw new StepFailure(`after the reload the level shows ${await coins(page)} coins, not ${paid}`);
  }
  await page.context().close();
}

// Tab A solves a level; tab B opens meanwhile, waits, and plays here only after A saved and let go.
async function twoTabsShareOneProgress(browser) {
  const context = await browser.newContext({ viewport: { width: 412, height: 892 } });
  const first = await newPage(context, 'tab A');
  const letters = categoryOf('fruit_veg');

  step(`tab A solves the first level of "${letters.category}"`);
  await first.goto(pageUrl);
  await reachMenu(first, true);
  await openLevel(first, letters);
  await solveLevel(first, letters.levels[0].rightAnswer);
  const coinsOfA = await coins(first);

  step('tab B opens: it says the game is open in another tab, and waits');
  const second = await newPage(context, 'tab B');
  await second.goto(pageUrl);
  const waiting = await waitUntil(second, 'the other-tab message', () => otherTabText(second), bootSeconds);
  if (!waiting.includes('open in another tab')) throw new StepFailure(`tab B says "${waiting}"`);
  if (await dump(second)) throw new StepFailure('tab B started the game while tab A owns the progress');

  step('tab B plays here: tab A saves and lets go, tab B starts with A\'s progress');
  await second.click('#play-here');
  const moved = await waitUntil(first, 'tab A letting go', () => otherTabText(first));
  if (!moved.includes('another tab')) throw new StepFailure(`tab A says "${moved}"`);
  await reachMenu(second, false);
  await openLevel(second, letters);
  const shown = { level: Number(textOf(await dump(second), levelNumber)), coins: await coins(second) };
  if (shown.level !== 2 || shown.coins !== coinsOfA) {
    throw new StepFailure(`tab B shows level ${shown.level} with ${shown.coins} coins, not level 2 with ${coinsOfA}`);
  }

  step('tab B loses focus and tab A is hidden: the stored save keeps A\'s win');
  const saved = await storedFile(second, 'saves.json');
  await second.evaluate(() => window.dispatchEvent(new Event('blur')));
  await first.evaluate(() => window.dispatchEvent(new Event('pagehide')));
  await waitForNewCopy(second, 'saves.json', saved, 'tab B\'s save reaching IndexedDB');
  const stored = storedRecord(await storedSave(second), letters.folder);
  if (!stored || stored.currentLevel !== 2) {
    throw new StepFailure(`the stored save has "${letters.folder}" at ${JSON.stringify(stored)}, not level 2`);
  }

  step('tab A takes the game back');
  await first.click('#play-here');
  await waitUntil(second, 'tab B letting go', () => otherTabText(second));
  await reachMenu(first, false);
  await openLevel(first, letters);
  if (Number(textOf(await dump(first), levelNumber)) !== 2) throw new StepFailure('tab A came back without its win');
  await context.close();
}

// Plays on when the storage fails in `way`, says once that the progress is not saved.
async function expectNotice(page, description) {
  await waitFor(page, `the save failure notice (${description})`,
                (s) => (textOf(s, saveFailureNotice) || '').startsWith(saveFailedText) && s);
}

async function storageFaults(browser) {
  step('a full storage: the first copy fails, the player is told, the copy is tried again once space returns');
  const full = await freshPage(browser, 'full storage');
  const origin = new URL(pageUrl).origin;
  const session = await full.context().newCDPSession(full);
  await session.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 });
  await full.goto(pageUrl);
  await reachMenu(full, true);  // the language chosen: a preference write, refused
  await expectNotice(full, 'full storage');
  await waitUntil(full, 'the refused copy', async () => (await storageState(full)).failing);
  await session.send('Storage.overrideQuotaForOrigin', { origin });
  await waitForNewCopy(full, 'prefs.json', null, 'the copy tried again with space');
  await full.reload();
  await reachMenu(full, false);  // the language is not asked again: the preferences were stored
  await full.context().close();

  step('a browser without IndexedDB: the game starts, plays on in memory and tells the player');
  const none = await freshPage(browser, 'no IndexedDB', () => {
    Object.defineProperty(window, 'indexedDB', { configurable: true, value: undefined });
  });
  await none.goto(pageUrl);
  await reachMenu(none, true);
  await expectNotice(none, 'no IndexedDB');
  await none.context().close();

  step('an IndexedDB that never answers: the game starts after a few seconds without it');
  const silent = await freshPage(browser, 'silent IndexedDB', () => {
    IDBFactory.prototype.open = function () { return {}; };
  });
  await silent.goto(pageUrl);
  await reachMenu(silent, true);
  await expectNotice(silent, 'silent IndexedDB');
  await silent.context().close();
}

runBrowserTest('storage', async (browser) => {
  await paidActionsSurviveAReload(browser);
  await twoTabsShareOneProgress(browser);
  await storageFaults(browser);
  console.log('storage test passed: paid actions, two tabs and storage faults');
});
