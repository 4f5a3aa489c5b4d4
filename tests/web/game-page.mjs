// What the browser tests do with a page of the game: read the running game through its test bridge,
// wait for what a player would see, press with the real mouse or a finger, and find the way from the
// menu into a level and through it.

import { StepFailure } from './test-run.mjs';

export const bootSeconds = 180;  // download, compile and the game's own loading on a slow machine
export const stepSeconds = 30;
const pressAgainSeconds = 2;  // how long a press has to show before a player presses again

const languagePopup = 'Canvas/GenericPopupContainer/Wrapper/Frame/ScrollView/Viewport/Content/LanguagesPopup';
export const play = 'Canvas/Menu/Buttons/Column/Play';
const loadingScreen = 'Canvas/LoadingScreen';  // the game's own, over the menu until the boot is done
const categoryButtons = 'Canvas/Menu/Categories/List/Viewport/Buttons';
export const letters = 'Canvas/Game/Letters';
export const coinsCounter = 'Canvas/Game/TopMenu/Coins/Counter';
export const levelNumber = 'Canvas/Game/Level/Text';
const winScreens = ['Canvas/Popups/WinPopup', 'Canvas/Popups/SimpleWinPopup/Panel'];

// The page's own message over the game ("Glimpse stopped", "Glimpse has closed"): no wait goes on past it.
class PageMessage extends StepFailure {}

// --- reading the game ---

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

// What the player sees, for a failure message.
function visibleTexts(state) {
  if (!state) return 'the game has not started';
  const texts = state.objects.filter((o) => o.active && o.text).map((o) => JSON.stringify(o.text));
  return texts.length ? texts.slice(0, 25).join(', ') : 'no text on screen';
}

// The page's message over the game, or '' while it shows none.
async function pageMessage(page) {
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

// --- waiting ---

// Polls until `test` gives a value; fails after `seconds`, or at once when the page shows its message.
export async function waitUntil(page, description, test, seconds = stepSeconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const message = await pageMessage(page);
    if (message) throw new PageMessage(`the page shows "${message}" while waiting for ${description}`);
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
    if (error instanceof StepFailure && !(error instanceof PageMessage)) {
      throw new StepFailure(`${error.message} (on screen: ${visibleTexts(state)})`);
    }
    throw error;
  }
}

// The game's state once `ready` holds and two looks a moment apart agree on `paths`: a screen that
// slides or grows in is measured, scratched or pictured once it stands still.
export async function waitForStill(page, description, paths, ready) {
  let before = null;
  return waitFor(page, description, (state) => {
    const now = JSON.stringify(paths.map((p) => object(state, p)));
    const still = ready(state) && now === before;
    before = now;
    return still ? state : null;
  });
}

// --- pressing ---

// The centre of `wanted` in page pixels: its centre in the drawable's pixels, turned into page pixels
// through the canvas's box.
export async function pagePoint(page, state, wanted) {
  const target = object(state, wanted);
  if (!target) throw new StepFailure(`nothing to press at ${wanted}`);
  const box = await page.locator('#canvas').boundingBox();
  const [width, height] = state.screen;
  return { x: box.x + (target.x * box.width) / width, y: box.y + (target.y * box.height) / height };
}

// A press with the real mouse.
export async function press(page, state, wanted) {
  const { x, y } = await pagePoint(page, state, wanted);
  await page.mouse.click(x, y, { delay: 60 });
}

// A finger's tap, through the browser's touch events.
export async function tap(page, state, wanted) {
  const { x, y } = await pagePoint(page, state, wanted);
  await page.touchscreen.tap(x, y);
}

// Presses `wanted` with `put` until `done` holds: a screen still coming in takes no presses, and a
// player simply presses again. Once `wanted` has gone the press was taken, and its screen is on its way.
export async function pressUntil(page, state, wanted, description, done, put = press) {
  const end = Date.now() + stepSeconds * 1000;
  for (let presses = 1; ; ++presses) {
    if (!object(state, wanted)) return waitFor(page, description, done);
    await put(page, state, wanted);
    try {
      const result = await waitFor(page, description, done, pressAgainSeconds);
      if (presses > 1) console.log(`  (${wanted} took ${presses} presses)`);
      return result;
    } catch (error) {
      if (!(error instanceof StepFailure) || error instanceof PageMessage || Date.now() > end) throw error;
    }
    state = await dump(page);
  }
}

// --- the menu ---

export function menuReady(state) {
  const found = object(state, play);
  return !object(state, loadingScreen) && found && found.interactable ? state : null;
}

// The first start's question for the language.
export async function waitForLanguagePopup(page) {
  return waitFor(page, 'the language popup', (s) => object(s, languagePopup + '/LanguageRow[0]') && s, bootSeconds);
}

// Answers the language popup shown in `state` with English: the menu.
export async function chooseEnglish(page, state) {
  const english = state.objects.find((o) => o.active && o.path.startsWith(languagePopup + '/LanguageRow[') &&
                                            o.text === 'English');
  if (!english) throw new StepFailure(`no English row in the language popup (on screen: ${visibleTexts(state)})`);
  await press(page, state, english.path.match(/^.*?LanguageRow\[\d+\]/)[0]);
  return waitFor(page, 'the menu', (s) => !object(s, languagePopup) && menuReady(s));
}

// The menu after a start. A first start asks for the language first, answered with English; a
// later one must not ask again (the stored preferences answer it).
export async function reachMenu(page, firstStart) {
  if (firstStart) return chooseEnglish(page, await waitForLanguagePopup(page));
  const state = await waitFor(page, 'the menu', (s) => menuReady(s) || object(s, languagePopup) ? s : null,
                              bootSeconds);
  if (object(state, languagePopup)) throw new StepFailure('the language was asked again: the preferences were lost');
  return state;
}

// The path of the category button whose name reads `name`.
function buttonNamed(state, name) {
  const label = state.objects.find((o) => o.active && o.path.startsWith(categoryButtons + '/') &&
                                          o.path.endsWith('/Name/Text') && o.text === name);
  return label ? label.path.slice(0, -'/Name/Text'.length) : null;
}

// From the menu to the button of `category` (from shipped-content.mjs) inside its group:
// { state, button, progress (the button's "done/all", or what it shows instead) }.
export async function openCategory(page, { group, category }) {
  let state = await waitFor(page, 'the menu', menuReady);
  state = await pressUntil(page, state, play, `the button of "${group}"`, (s) => buttonNamed(s, group) && s);
  state = await pressUntil(page, state, buttonNamed(state, group), `the button of "${category}"`,
                           (s) => buttonNamed(s, category) && s);
  const button = buttonNamed(state, category);
  return { state, button, progress: textOf(state, button + '/Bar/Progress/Text') };
}

// From the menu into `category`: its level screen, once it shows the level's number and the coins.
export async function openLevel(page, category) {
  const { state, button } = await openCategory(page, category);
  return pressUntil(page, state, button, `the level screen of "${category.category}"`,
                    (s) => textOf(s, levelNumber) && textOf(s, coinsCounter) ? s : null);
}

// --- a letter level ---

export function letterBoardReady(state) {
  const first = object(state, letters + '/Letter[0]');
  return first && first.interactable && textOf(state, levelNumber) ? state : null;
}

// Spells `answer` on the letter board, each letter put in with `put` (a press or a tap).
export async function spell(page, answer, put = press) {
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
    }, put);
  }
}

// The path of the win screen's Continue button, once it takes presses.
export async function waitForWin(page) {
  return waitFor(page, 'the win screen\'s Continue button', (s) =>
    winScreens.map((screen) => screen + '/Continue').find((c) => (object(s, c) || {}).interactable));
}

// Presses the win screen's Continue (`win`) until the level after `level` shows: its state.
export async function continueAfter(page, win, level) {
  // A press during the card's entrance is not taken: a player presses again while the win screen is up.
  return pressUntil(page, await dump(page), win, `level ${level + 1}`,
                    (s) => Number(textOf(s, levelNumber)) === level + 1 && s);
}

// Spells `answer`, and presses Continue on the win screen: the next level's screen.
export async function solveLevel(page, answer) {
  const state = await waitFor(page, 'the letter board', letterBoardReady);
  const level = Number(textOf(state, levelNumber));
  await spell(page, answer);
  return continueAfter(page, await waitForWin(page), level);
}
