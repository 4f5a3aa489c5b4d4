// Plays the browser build in Chromium the way a player does: a fresh browser profile loads the page,
// waits for the menu, taps letters with a finger and swipes them clear, plays one letter level by
// pressing its letters with the real mouse, checks the win screen, reloads the page and checks that the
// progress and the coins survived.
// GLIMPSE_WEB_URL is the page; GLIMPSE_CHROMIUM the browser (default: chromium on PATH);
// GLIMPSE_WEB_TEST_OUT the folder for the screenshots (default build/web-test).

import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const pageUrl = process.env.GLIMPSE_WEB_URL;
const outFolder = path.resolve(process.env.GLIMPSE_WEB_TEST_OUT || path.join(root, 'build/web-test'));
const bootSeconds = 180;  // download, compile and the game's own loading on a slow machine
const stepSeconds = 30;

const languagePopup = 'Canvas/GenericPopupContainer/Wrapper/Frame/ScrollView/Viewport/Content/LanguagesPopup';
const play = 'Canvas/Menu/Buttons/Column/Play';
const loadingScreen = 'Canvas/LoadingScreen';  // the game's own, over the menu until the boot is done
const categoryButtons = 'Canvas/Menu/Categories/List/Viewport/Buttons';
const letters = 'Canvas/Game/Letters';
const slots = 'Canvas/Game/LettersFields';
const coinsCounter = 'Canvas/Game/TopMenu/Coins/Counter';
const levelNumber = 'Canvas/Game/Level/Text';
const winScreens = ['Canvas/Popups/WinPopup', 'Canvas/Popups/SimpleWinPopup/Panel'];

class StepFailure extends Error {}

function chromiumPath() {
  if (process.env.GLIMPSE_CHROMIUM) return process.env.GLIMPSE_CHROMIUM;
  try {
    return execFileSync('which', ['chromium'], { encoding: 'utf8' }).trim();
  } catch {
    throw new StepFailure('no chromium on PATH (scripts/install-web-deps.sh installs it) and GLIMPSE_CHROMIUM is not set');
  }
}

// The level to play, from the shipped content: the first category of an open subcategory whose next
// level (the first one) is a plain picture answered with letters.
function chooseLevel() {
  const resources = path.join(root, 'assets/Resources/details');
  const content = JSON.parse(readFileSync(path.join(resources, 'localizations/english.json'), 'utf8'));
  const settings = JSON.parse(readFileSync(path.join(resources, 'settings/Game.json'), 'utf8'));
  let groups = [...content.subCategories].sort((a, b) => a.sortingIndex - b.sortingIndex);
  if (settings.enableSubcategoryLocking) groups = groups.slice(0, settings.unlockedSubCategoriesAtStart);
  for (const group of groups) {
    for (const folder of group.subcategories) {
      const category = content.tasksData.find((c) => c.folderName === folder);
      const first = category && category.Levels[0];
      if (first && first.gameType === 0 && !first.noImage && first.wrongAnswers.length <= 2) {
        return { group: group.localizedTitle, category: category.localizedName, levels: category.Levels.length,
                 answer: first.rightAnswer };
      }
    }
  }
  throw new StepFailure('the shipped content has no open category that starts with a plain letter level');
}

// One named step of the test; a failure names it.
let currentStep = '';
const log = [];

function step(name) {
  currentStep = name;
  console.log(`- ${name}`);
}

async function dump(page) {
  const text = await page.evaluate(() =>
    typeof Module === 'object' && Module.calledRun && typeof Module.ccall === 'function'
      ? Module.ccall('glimpse_dump', 'string', [], []) : 'null');
  return JSON.parse(text);
}

function object(state, wanted) {
  return state && state.objects.find((o) => o.path === wanted && o.active);
}

function textOf(state, wanted) {
  const found = object(state, wanted);
  return found ? found.text : undefined;
}

// What the player sees, for a failure message.
function visibleTexts(state) {
  if (!state) return 'the game has not started';
  const texts = state.objects.filter((o) => o.active && o.text).map((o) => JSON.stringify(o.text));
  return texts.length ? texts.slice(0, 25).join(', ') : 'no text on screen';
}

async function pageMessage(page) {
  return page.evaluate(() => {
    const message = document.getElementById('message');
    return message.hidden ? '' : document.getElementById('message-text').textContent;
  });
}

// Polls the game until `test` gives a value; fails the step after `seconds`.
async function waitFor(page, description, test, seconds = stepSeconds) {
  const end = Date.now() + seconds * 1000;
  let state = null;
  for (;;) {
    const message = await pageMessage(page);
    if (message) throw new StepFailure(`the page shows "${message}" while waiting for ${description}`);
    state = await dump(page);
    const value = state && test(state);
    if (value) return value;
    if (Date.now() > end) {
      throw new StepFailure(`${description} did not appear within ${seconds} s (on screen: ${visibleTexts(state)})`);
    }
    await page.waitForTimeout(100);
  }
}

// Presses the object at `wanted` with the real mouse: its centre in the drawable's pixels, turned
// into page pixels through the canvas's box.
async function pagePoint(page, state, wanted) {
  const target = object(state, wanted);
  if (!target) throw new StepFailure(`nothing to press at ${wanted}`);
  const box = await page.locator('#canvas').boundingBox();
  const [width, height] = state.screen;
  return { x: box.x + (target.x * box.width) / width, y: box.y + (target.y * box.height) / height };
}

async function press(page, state, wanted) {
  const { x, y } = await pagePoint(page, state, wanted);
  await page.mouse.click(x, y, { delay: 60 });
}

// A finger's tap and swipe on the object at `wanted`, through the browser's touch events.
async function tap(page, state, wanted) {
  const { x, y } = await pagePoint(page, state, wanted);
  await page.touchscreen.tap(x, y);
}

async function swipe(page, state, wanted, dx) {
  const { x, y } = await pagePoint(page, state, wanted);
  const touch = await page.context().newCDPSession(page);
  await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
  for (let i = 1; i <= 10; ++i) {
    await page.waitForTimeout(20);
    await touch.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: x + (dx * i) / 10, y }] });
  }
  await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await touch.detach();
}

// Presses `wanted` until `done` holds: the level takes no letters while its picture is still coming in,
// and a player simply presses again.
async function pressUntil(page, state, wanted, description, put, done) {
  const end = Date.now() + stepSeconds * 1000;
  for (let presses = 1; ; ++presses) {
    await put(page, state, wanted);
    try {
      const result = await waitFor(page, description, done, 1);
      if (presses > 1) console.log(`  (${wanted} took ${presses} presses)`);
      return result;
    } catch (error) {
      if (!(error instanceof StepFailure) || Date.now() > end) throw error;
    }
    state = await dump(page);
  }
}

function interactable(wanted) {
  return (state) => {
    const found = object(state, wanted);
    return found && found.interactable ? state : null;
  };
}

function menuReady(state) {
  return !object(state, loadingScreen) && interactable(play)(state);
}

// The path of the category button whose name reads `name`.
function buttonNamed(state, name) {
  const label = state.objects.find((o) => o.active && o.path.startsWith(categoryButtons + '/') &&
                                          o.path.endsWith('/Name/Text') && o.text === name);
  return label ? label.path.slice(0, -'/Name/Text'.length) : null;
}

async function openCategory(page, level) {
  let state = await waitFor(page, 'the menu', menuReady);
  const groupShown = (s) => buttonNamed(s, level.group) && s;
  state = await pressUntil(page, state, play, `the button of "${level.group}"`, press, groupShown);
  const categoryShown = (s) => buttonNamed(s, level.category) && s;
  state = await pressUntil(page, state, buttonNamed(state, level.group), `the button of "${level.category}"`,
                           press, categoryShown);
  const button = buttonNamed(state, level.category);
  return { state, button, progress: textOf(state, button + '/Bar/Progress/Text') };
}

async function waitForLevel(page) {
  return waitFor(page, 'the letter board', (state) => {
    const first = object(state, letters + '/Letter[0]');
    return first && first.interactable && textOf(state, levelNumber) ? state : null;
  });
}

// Spells `answer` on the board, each letter put in with `put` (a press or a tap).
async function spell(page, answer, put = press) {
  const tileText = '/Tile/Text';
  for (const letter of answer.toUpperCase()) {
    if (letter === ' ') continue;
    const state = await dump(page);
    const free = (o) => o.active && o.path.startsWith(letters + '/Letter[') && o.path.endsWith(tileText) &&
                        o.text === letter && (object(state, o.path.slice(0, -tileText.length)) || {}).interactable;
    const tile = state.objects.find(free);
    if (!tile) throw new StepFailure(`no free board letter ${letter} (on screen: ${visibleTexts(state)})`);
    const button = tile.path.slice(0, -tileText.length);
    await pressUntil(page, state, button, `the letter ${letter} taken from the board`, put, (s) => {
      const pressed = object(s, button);
      return !pressed || !pressed.interactable;
    });
  }
}

async function main() {
  if (!pageUrl) throw new StepFailure('GLIMPSE_WEB_URL is not set (tests/web/run.sh serves the build and sets it)');
  mkdirSync(outFolder, { recursive: true });
  const level = chooseLevel();
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
  });
  try {
    // A phone in portrait with a high-density screen: the drawable is twice the page's pixels.
    const context = await browser.newContext({ viewport: { width: 412, height: 892 }, deviceScaleFactor: 2,
                                                hasTouch: true });
    const page = await context.newPage();
    page.on('console', (message) => log.push(`[console.${message.type()}] ${message.text()}`));
    page.on('pageerror', (error) => log.push(`[page error] ${error.message}`));

    step('load the page and wait for the first start\'s language choice');
    await page.goto(pageUrl);
    let state = await waitFor(page, 'the language popup', (s) => object(s, languagePopup + '/LanguageRow[0]') && s,
                              bootSeconds);
    await page.locator('#loading').waitFor({ state: 'hidden', timeout: 5000 }).catch(() => {
      throw new StepFailure('the loading indicator is still shown over the running game');
    });
    const box = await page.locator('#canvas').boundingBox();
    if (Math.round(box.width) !== 412 || Math.round(box.height) !== 892) {
      throw new StepFailure(`the canvas is ${box.width} x ${box.height}, not the whole 412 x 892 page`);
    }
    const english = state.objects.find((o) => o.active && o.path.startsWith(languagePopup + '/LanguageRow[') &&
                                              o.text === 'English');
    if (!english) throw new StepFailure(`no English row in the language popup (on screen: ${visibleTexts(state)})`);
    await press(page, state, english.path.match(/^.*?LanguageRow\[\d+\]/)[0]);

    step('wait for the menu');
    await waitFor(page, 'the menu', menuReady);
    await page.waitForTimeout(400);  // the popup's fade
    const menuShot = path.join(outFolder, 'menu.png');
    await page.screenshot({ path: menuShot });

    step(`open "${level.category}" in "${level.group}"`);
    let opened = await openCategory(page, level);
    if (!/^\d+\/\d+$/.test(opened.progress || '')) {
      throw new StepFailure(`"${level.category}" shows "${opened.progress}" instead of its progress: is it locked?`);
    }
    await press(page, opened.state, opened.button);
    state = await waitForLevel(page);
    const coinsBefore = Number(textOf(state, coinsCounter));
    const levelBefore = Number(textOf(state, levelNumber));

    step('tap two letters with a finger, then swipe the answer clear');
    const start = [...level.answer.replace(/ /g, '')].slice(0, 2).join('');
    await spell(page, start, tap);
    const firstSlot = slots + '/LetterField[0]';
    state = await waitFor(page, 'the tapped letters in the slots', (s) => textOf(s, firstSlot + '/Text') && s, 5);
    await swipe(page, state, firstSlot, 200);
    await waitFor(page, 'empty slots after the swipe', (s) =>
      s.objects.every((o) => !o.path.startsWith(slots + '/') || !o.path.endsWith('/Text') || o.text === ''), 5);

    step(`spell "${level.answer}" on the board with the mouse`);
    await spell(page, level.answer);

    step('check the win screen');
    const win = await waitFor(page, 'the win screen\'s Continue button',
                              (s) => winScreens.map((screen) => screen + '/Continue').find((c) => object(s, c)));
    await page.waitForTimeout(1200);  // the card's entrance and the fireworks
    const winShot = path.join(outFolder, 'win.png');
    await page.screenshot({ path: winShot });
    await press(page, await dump(page), win);
    state = await waitFor(page, `level ${levelBefore + 1}`,
                          (s) => Number(textOf(s, levelNumber)) === levelBefore + 1 && s);
    const coinsAfter = Number(textOf(state, coinsCounter));
    if (!(coinsAfter > coinsBefore)) throw new StepFailure(`the coins went from ${coinsBefore} to ${coinsAfter}`);
    await page.waitForTimeout(1500);  // the save's copy to IndexedDB

    step('reload the page and check that the progress survived');
    await page.reload();
    state = await waitFor(page, 'the menu after the reload',
                          (s) => menuReady(s) || object(s, languagePopup) ? s : null, bootSeconds);
    if (object(state, languagePopup)) throw new StepFailure('the language was asked again: the preferences were lost');
    opened = await openCategory(page, level);
    const expected = `1/${level.levels}`;
    if (opened.progress !== expected) {
      throw new StepFailure(`"${level.category}" shows "${opened.progress}" after the reload, not ${expected}`);
    }
    await press(page, opened.state, opened.button);
    state = await waitForLevel(page);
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
    const unreadable = await context.newPage();
    unreadable.on('console', (message) => log.push(`[unreadable page console.${message.type()}] ${message.text()}`));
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
      timeout: stepSeconds * 1000,
    });
    await unreadable.goto(pageUrl);
    state = await waitFor(unreadable, 'the language popup of a start without storage',
                          (s) => object(s, languagePopup + '/LanguageRow[0]') && s, bootSeconds);
    await press(unreadable, state, languagePopup + '/LanguageRow[0]');  // a preference write
    await waitFor(unreadable, 'the menu of a start without storage', menuReady);
    await warned.catch(() => {
      throw new StepFailure('the page without storage never said that its progress is not stored');
    });
    await unreadable.waitForTimeout(1500);  // time for a copy to IndexedDB, were one made
    await unreadable.close();
    const reader = await context.newPage();
    await reader.goto(pageUrl);
    state = await waitFor(reader, 'the menu of the next start',
                          (s) => menuReady(s) || object(s, languagePopup) ? s : null, bootSeconds);
    if (object(state, languagePopup)) {
      throw new StepFailure('after a start without storage the language was asked again: the stored preferences were wiped');
    }
    const kept = await openCategory(reader, level);
    if (kept.progress !== expected) {
      throw new StepFailure(`after a start without storage "${level.category}" shows "${kept.progress}", not ${expected}`);
    }
    await reader.close();

    console.log(`browser test passed: "${level.answer}" solved in "${level.category}", coins ${coinsBefore} -> ` +
                `${coinsAfter}, level ${levelNow} and the coins kept across the reload`);
    console.log(`screenshots: ${menuShot}, ${winShot}`);
  } catch (error) {
    const pages = browser.contexts().flatMap((context) => context.pages());
    if (pages.length) {
      const shot = path.join(outFolder, 'failure.png');
      await pages[0].screenshot({ path: shot }).then(() => console.error(`the page at the failure: ${shot}`), () => {});
    }
    throw error;
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(`browser test failed at step "${currentStep || 'set-up'}": ${error.message}`);
  if (!(error instanceof StepFailure)) console.error(error.stack);
  if (log.length) console.error('the page said:\n' + log.slice(-60).join('\n'));
  process.exit(1);
});
