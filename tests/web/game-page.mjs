// What the browser tests do with a page of the game: read the running game through its test bridge,
// wait for what a player would see, press with the real mouse, and read what the page stored in the
// browser's IndexedDB.

import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';

export const bootSeconds = 180;  // download, compile and the game's own loading on a slow machine
export const stepSeconds = 30;

export const languagePopup = 'Canvas/GenericPopupContainer/Wrapper/Frame/ScrollView/Viewport/Content/LanguagesPopup';
export const play = 'Canvas/Menu/Buttons/Column/Play';
export const loadingScreen = 'Canvas/LoadingScreen';
export const categoryButtons = 'Canvas/Menu/Categories/List/Viewport/Buttons';
export const coinsCounter = 'Canvas/Game/TopMenu/Coins/Counter';
export const levelNumber = 'Canvas/Game/Level/Text';
export const saveFailureNotice = 'Canvas/SaveFailureNotice/Text';

export class StepFailure extends Error {}

export async function launchChromium() {
  let executablePath = process.env.GLIMPSE_CHROMIUM;
  if (!executablePath) {
    try {
      executablePath = execFileSync('which', ['chromium'], { encoding: 'utf8' }).trim();
    } catch {
      throw new StepFailure('no chromium on PATH (scripts/install-web-deps.sh installs it) and GLIMPSE_CHROMIUM is not set');
    }
  }
  return chromium.launch({
    executablePath,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
  });
}

export async function dump(page) {
  const text = await page.evaluate(() =>
    typeof Module === 'object' && Module.calledRun && typeof Module.ccall === 'function'
      ? Module.ccall('glimpse_dump', 'string', [], []) : 'null');
  return JSON.parse(text);
}

export function object(state, wanted) {
  return state && state.objects.find((o) => o.path === wanted && o.active);
}

export function textOf(state, wanted) {
  const found = object(state, wanted);
  return found ? found.text : undefined;
}

export function visibleTexts(state) {
  if (!state) return 'the game has not started';
  const texts = state.objects.filter((o) => o.active && o.text).map((o) => JSON.stringify(o.text));
  return texts.length ? texts.slice(0, 25).join(', ') : 'no text on screen';
}

// The page's own message over the game ("Glimpse stopped", "Glimpse has closed"), or ''.
export async function pageMessage(page) {
  return page.evaluate(() => {
    const message = document.getElementById('message');
    return message.hidden ? '' : document.getElementById('message-text').textContent;
  });
}

// What the page says about another tab owning the game, or '' while it does not.
export async function otherTabText(page) {
  return page.evaluate(() => {
    const screen = document.getElementById('other-tab');
    return screen.hidden ? '' : document.getElementById('other-tab-text').textContent;
  });
}

// Polls until `test` gives a value; fails after `seconds`, or at once when the page shows its message.
export async function waitUntil(page, description, test, seconds = stepSeconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const message = await pageMessage(page);
    if (message) throw new StepFailure(`the page shows "${message}" while waiting for ${description}`);
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new StepFailure(`${description} did not happen within ${seconds} s`);
    await page.waitForTimeout(100);
  }
}

// Polls the game until `test` gives a value for its state.
export async function waitFor(page, description, test, seconds = stepSeconds) {
  let state = null;
  try {
    return await waitUntil(page, description, async () => {
      state = await dump(page);
      return state && test(state);
    }, seconds);
  } catch (error) {
    if (error instanceof StepFailure && !error.message.includes('the page shows')) {
      throw new StepFailure(`${error.message} (on screen: ${visibleTexts(state)})`);
    }
    throw error;
  }
}

// The centre of `wanted` in page pixels.
export async function pagePoint(page, state, wanted) {
  const target = object(state, wanted);
  if (!target) throw new StepFailure(`nothing to press at ${wanted}`);
  const box = await page.locator('#canvas').boundingBox();
  const [width, height] = state.screen;
  return { x: box.x + (target.x * box.width) / width, y: box.y + (target.y * box.height) / height };
}

export async function press(page, state, wanted) {
  const { x, y } = await pagePoint(page, state, wanted);
  await page.mouse.click(x, y, { delay: 60 });
}

// Presses `wanted` until `done` holds: a screen still coming in takes no presses, and a player
// simply presses again.
export async function pressUntil(page, state, wanted, description, done) {
  const end = Date.now() + stepSeconds * 1000;
  for (;;) {
    // Gone: the press was taken, and its screen is on its way.
    if (!object(state, wanted)) return waitFor(page, description, done);
    await press(page, state, wanted);
    try {
      return await waitFor(page, description, done, 1);
    } catch (error) {
      if (!(error instanceof StepFailure) || Date.now() > end) throw error;
    }
    state = await dump(page);
  }
}

export function menuReady(state) {
  const found = object(state, play);
  return !object(state, loadingScreen) && found && found.interactable ? state : null;
}

// The menu after a start. A first start asks for the language first, answered with English; a
// later one must not ask again (the stored preferences answer it).
export async function reachMenu(page, firstStart) {
  if (!firstStart) {
    await waitFor(page, 'the menu', menuReady, bootSeconds);
    return waitFor(page, 'the menu without the language popup', (s) => {
      if (object(s, languagePopup)) throw new StepFailure('the language was asked again: the preferences were lost');
      return menuReady(s);
    });
  }
  const state = await waitFor(page, 'the language popup', (s) => object(s, languagePopup + '/LanguageRow[0]') && s,
                              bootSeconds);
  const english = state.objects.find((o) => o.active && o.path.startsWith(languagePopup + '/LanguageRow[') &&
                                            o.text === 'English');
  if (!english) throw new StepFailure(`no English row in the language popup (on screen: ${visibleTexts(state)})`);
  await press(page, state, english.path.match(/^.*?LanguageRow\[\d+\]/)[0]);
  return waitFor(page, 'the menu', (s) => !object(s, languagePopup) && menuReady(s));
}

function buttonNamed(state, name) {
  const label = state.objects.find((o) => o.active && o.path.startsWith(categoryButtons + '/') &&
                                          o.path.endsWith('/Name/Text') && o.text === name);
  return label ? label.path.slice(0, -'/Name/Text'.length) : null;
}

// From the menu into the category `category` of the group `group`: its level screen, once it shows
// the level's number.
export async function openLevel(page, group, category) {
  let state = await waitFor(page, 'the menu', menuReady);
  state = await pressUntil(page, state, play, `the button of "${group}"`, (s) => buttonNamed(s, group) && s);
  state = await pressUntil(page, state, buttonNamed(state, group), `the button of "${category}"`,
                           (s) => buttonNamed(s, category) && s);
  return pressUntil(page, state, buttonNamed(state, category), `the level screen of "${category}"`,
                    (s) => textOf(s, levelNumber) && textOf(s, coinsCounter) ? s : null);
}

// The page's storage bookkeeping: its state, and whether a copy to IndexedDB is failing.
export async function storageState(page) {
  return page.evaluate(() => {
    const storage = typeof Module === 'object' && Module.glimpseStorage;
    return storage ? { state: storage.state, failing: storage.failing } : null;
  });
}

// A file of the persistent folder as IndexedDB holds it: { time (of its last change), bytes }, or null.
export async function storedFile(page, name) {
  const entry = await page.evaluate((name) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/persistent');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) {
        db.close();
        resolve(null);
        return;
      }
      const read = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/persistent/glimpse/' + name);
      read.onerror = () => reject(read.error);
      read.onsuccess = () => {
        db.close();
        const found = read.result;
        resolve(found && found.contents ? { time: Number(found.timestamp), bytes: Array.from(found.contents) } : null);
      };
    };
  }), name);
  return entry && { time: entry.time, bytes: Buffer.from(entry.bytes) };
}

// The save as IndexedDB holds it (the hexadecimal text of its JSON), or null.
export async function storedSave(page) {
  const file = await storedFile(page, 'saves.json');
  if (!file) return null;
  const text = file.bytes.toString('utf8').trim();
  return JSON.parse(text.startsWith('{') ? text : Buffer.from(text, 'hex').toString('utf8'));
}

export function storedRecord(save, folder) {
  return save && save.levelsInfo.find((record) => record.directoryName === folder);
}

// Waits until IndexedDB holds a save for which `test` holds; fails with what it holds then.
export async function waitForStoredSave(page, description, test) {
  let save = null;
  try {
    return await waitUntil(page, description, async () => {
      save = await storedSave(page);
      return save && test(save) && save;
    });
  } catch (error) {
    if (!(error instanceof StepFailure)) throw error;
    throw new StepFailure(`${error.message}: IndexedDB holds ${JSON.stringify(save)}`);
  }
}

// Waits until IndexedDB holds a copy of `name` written after the one it held at `before` (a storedFile).
export async function waitForNewCopy(page, name, before, description) {
  return waitUntil(page, description, async () => {
    const file = await storedFile(page, name);
    return file && (!before || file.time > before.time) && file;
  });
}

const letters = 'Canvas/Game/Letters';
const winScreens = ['Canvas/Popups/WinPopup', 'Canvas/Popups/SimpleWinPopup/Panel'];

// Spells `answer` on the letter board with the mouse.
export async function spell(page, answer) {
  const tileText = '/Tile/Text';
  for (const letter of answer.toUpperCase()) {
    if (letter === ' ') continue;
    const state = await dump(page);
    const free = (o) => o.active && o.path.startsWith(letters + '/Letter[') && o.path.endsWith(tileText) &&
                        o.text === letter && (object(state, o.path.slice(0, -tileText.length)) || {}).interactable;
    const tile = state.objects.find(free);
    if (!tile) throw new StepFailure(`no free board letter ${letter} (on screen: ${visibleTexts(state)})`);
    const button = tile.path.slice(0, -tileText.length);
    await pressUntil(page, state, button, `the letter ${letter} taken from the board`, (s) => {
      const pressed = object(s, button);
      return !pressed || !pressed.interactable;
    });
  }
}

// Spells `answer`, and presses Continue on the win screen: the next level's screen.
export async function solveLevel(page, answer) {
  const state = await waitFor(page, 'the letter board', (s) => {
    const first = object(s, letters + '/Letter[0]');
    return first && first.interactable ? s : null;
  });
  const level = Number(textOf(state, levelNumber));
  await spell(page, answer);
  const win = await waitFor(page, 'the win screen\'s Continue button', (s) =>
    winScreens.map((screen) => screen + '/Continue').find((c) => object(s, c) && object(s, c).interactable));
  // A press during the card's entrance is not taken: a player presses again while the win screen is up.
  const end = Date.now() + stepSeconds * 1000;
  for (;;) {
    const state = await dump(page);
    if (Number(textOf(state, levelNumber)) === level + 1) return;
    if (Date.now() > end) throw new StepFailure(`level ${level + 1} did not open (on screen: ${visibleTexts(state)})`);
    const continueButton = object(state, win);
    if (continueButton && continueButton.interactable) await press(page, state, win);
    await page.waitForTimeout(500);
  }
}
