// The page around the game, in Chromium: the download says what travels, a still menu draws nothing,
// no Quit is offered (a page cannot close itself), a resized or turned page lays the level out as a
// fresh page of that size does, the screen's safe area is kept, and the browser's back goes one step
// back inside the game instead of leaving it.
// GLIMPSE_WEB_URL is the page; GLIMPSE_CHROMIUM the browser (default: chromium on PATH).

import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const pageUrl = process.env.GLIMPSE_WEB_URL;
const bootSeconds = 180;
const stepSeconds = 30;

const languagePopup = 'Canvas/GenericPopupContainer/Wrapper/Frame/ScrollView/Viewport/Content/LanguagesPopup';
const play = 'Canvas/Menu/Buttons/Column/Play';
const menuQuit = 'Canvas/Menu/Buttons/Column/Exit';
const loadingScreen = 'Canvas/LoadingScreen';
const categoryButtons = 'Canvas/Menu/Categories/List/Viewport/Buttons';
const letters = 'Canvas/Game/Letters';
const levelNumber = 'Canvas/Game/Level/Text';
const inGameMenu = 'Canvas/Popups/MenuPopup';
// The top row and the picture card, whose places must follow the page's size.
const placed = ['Canvas/Game/TopMenu/Coins/Counter', 'Canvas/Game/TopMenu/Menu', 'Canvas/Game/Level', 'Canvas/Game/Task',
                letters];

class StepFailure extends Error {}

let currentStep = '';
const log = [];
function step(name) {
  currentStep = name;
  console.log(`- ${name}`);
}

function chromiumPath() {
  if (process.env.GLIMPSE_CHROMIUM) return process.env.GLIMPSE_CHROMIUM;
  try {
    return execFileSync('which', ['chromium'], { encoding: 'utf8' }).trim();
  } catch {
    throw new StepFailure('no chromium on PATH (scripts/install-web-deps.sh installs it) and GLIMPSE_CHROMIUM is not set');
  }
}

// A category of an open subcategory whose next level (the first) is a plain picture answered with
// letters: its screen has the top row, the picture card and the board.
function letterCategory() {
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
        return { group: group.localizedTitle, category: category.localizedName };
      }
    }
  }
  throw new StepFailure('the shipped content has no open category that starts with a plain letter level');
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

// Polls the game until `test` gives a value; fails the step after `seconds`.
async function waitFor(page, description, test, seconds = stepSeconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const state = await dump(page);
    const value = state && test(state);
    if (value) return value;
    if (Date.now() > end) throw new StepFailure(`${description} did not appear within ${seconds} s`);
    await page.waitForTimeout(100);
  }
}

async function press(page, state, wanted) {
  const target = object(state, wanted);
  if (!target) throw new StepFailure(`nothing to press at ${wanted}`);
  const box = await page.locator('#canvas').boundingBox();
  const [width, height] = state.screen;
  await page.mouse.click(box.x + (target.x * box.width) / width, box.y + (target.y * box.height) / height, { delay: 60 });
}

// Presses `wanted` until `done` holds (a screen still fading in takes no presses yet); once it has gone,
// the press was taken and only the wait is left.
async function pressUntil(page, wanted, description, done) {
  const end = Date.now() + stepSeconds * 1000;
  for (;;) {
    const state = await dump(page);
    if (object(state, wanted)) await press(page, state, wanted);
    try {
      return await waitFor(page, description, done, 2);
    } catch (error) {
      if (!(error instanceof StepFailure) || Date.now() > end) throw error;
    }
  }
}

function menuReady(state) {
  const button = object(state, play);
  return !object(state, loadingScreen) && button && button.interactable ? state : null;
}

function buttonNamed(state, name) {
  const label = state.objects.find((o) => o.active && o.path.startsWith(categoryButtons + '/') &&
                                          o.path.endsWith('/Name/Text') && o.text === name);
  return label ? label.path.slice(0, -'/Name/Text'.length) : null;
}

function levelShown(state) {
  const first = object(state, letters + '/Letter[0]');
  return first && first.interactable && object(state, levelNumber) ? state : null;
}

// From a page showing the menu to the level screen of the first category.
async function openLevel(page, level) {
  await waitFor(page, 'the menu', menuReady, bootSeconds);
  let state = await pressUntil(page, play, `the button of "${level.group}"`, (s) => buttonNamed(s, level.group) && s);
  state = await pressUntil(page, buttonNamed(state, level.group), `the button of "${level.category}"`,
                           (s) => buttonNamed(s, level.category) && s);
  await pressUntil(page, buttonNamed(state, level.category), 'the letter board', levelShown);
  // The picture's entrance: the places are read once everything stands still.
  return settled(page);
}

// The game's objects once two dumps a moment apart agree on where `placed` are.
async function settled(page) {
  let before = null;
  return waitFor(page, 'a still level screen', (state) => {
    const now = JSON.stringify(placed.map((p) => object(state, p)));
    const still = levelShown(state) && now === before;
    before = now;
    return still ? state : null;
  });
}

// Where `placed` are, as fractions of the drawable, so that pages of one size but another pixel
// density compare.
function placesOf(state) {
  const [width, height] = state.screen;
  return placed.map((p) => {
    const found = object(state, p);
    if (!found) throw new StepFailure(`${p} is not on the level screen`);
    return { path: p, x: found.x / width, y: found.y / height };
  });
}

function comparePlaces(what, got, wanted) {
  for (let i = 0; i < wanted.length; ++i) {
    if (Math.abs(got[i].x - wanted[i].x) > 0.002 || Math.abs(got[i].y - wanted[i].y) > 0.002) {
      throw new StepFailure(`${what}: ${wanted[i].path} sits at (${got[i].x.toFixed(3)}, ${got[i].y.toFixed(3)}) ` +
                            `of the screen, a fresh page at that size has it at (${wanted[i].x.toFixed(3)}, ` +
                            `${wanted[i].y.toFixed(3)})`);
    }
  }
}

async function resizeTo(page, width, height) {
  await page.setViewportSize({ width, height });
  const box = await page.locator('#canvas').boundingBox();
  const drawable = [box.width * 2, box.height * 2];
  await waitFor(page, `the game at ${width} x ${height} (a drawable of ${drawable.join(' x ')}; the game has ` +
                `${(await dump(page)).screen.join(' x ')})`,
                (s) => Math.abs(s.screen[0] - drawable[0]) <= 2 && Math.abs(s.screen[1] - drawable[1]) <= 2 && s);
}

// What a gzip-speaking browser is sent for the game's data.
async function travellingBytes() {
  const answer = await fetch(new URL('glimpse.data', pageUrl), { method: 'HEAD', headers: { 'Accept-Encoding': 'gzip' } });
  return Number(answer.headers.get('Content-Length'));
}

function newContext(browser, width, height) {
  return browser.newContext({ viewport: { width, height }, deviceScaleFactor: 2, hasTouch: true });
}

async function newPage(context, name) {
  const page = await context.newPage();
  page.on('console', (message) => log.push(`[${name} console.${message.type()}] ${message.text()}`));
  page.on('pageerror', (error) => log.push(`[${name} page error] ${error.message}`));
  return page;
}

async function chooseEnglish(page) {
  const state = await waitFor(page, 'the language popup', (s) => object(s, languagePopup + '/LanguageRow[0]') && s,
                              bootSeconds);
  const english = state.objects.find((o) => o.active && o.path.startsWith(languagePopup + '/LanguageRow[') &&
                                            o.text === 'English');
  if (!english) throw new StepFailure('no English row in the language popup');
  await press(page, state, english.path.match(/^.*?LanguageRow\[\d+\]/)[0]);
  await waitFor(page, 'the menu', menuReady);
}

async function main() {
  if (!pageUrl) throw new StepFailure('GLIMPSE_WEB_URL is not set (tests/web/run.sh serves the build and sets it)');
  const level = letterCategory();
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
  });
  try {
    const context = await newContext(browser, 412, 892);
    // Counts the animation frames in which the page drew anything with WebGL.
    await context.addInitScript(() => {
      window.glimpseDrawnFrames = 0;
      let drew = false;
      for (const kind of [WebGLRenderingContext, WebGL2RenderingContext]) {
        for (const name of ['clear', 'drawArrays', 'drawElements']) {
          const original = kind.prototype[name];
          kind.prototype[name] = function (...args) {
            drew = true;
            return original.apply(this, args);
          };
        }
      }
      const count = () => {
        if (drew) window.glimpseDrawnFrames += 1;
        drew = false;
        requestAnimationFrame(count);
      };
      requestAnimationFrame(count);
    });
    const page = await newPage(context, 'page');

    step('load the page on a slow line and read the size the download announces');
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions',
                   { offline: false, latency: 20, downloadThroughput: 4e6, uploadThroughput: 1e6 });
    const sent = await travellingBytes();
    const announced = page.waitForFunction(() => {
      const found = /of ([\d.]+) MB/.exec(document.getElementById('status').textContent);
      return found && found[1];
    }, null, { timeout: bootSeconds * 1000, polling: 50 });
    await page.goto(pageUrl);
    const shown = await (await announced).jsonValue();
    // The sizes arrive while the download runs: wait for the last announcement before the game starts.
    const final = await page.waitForFunction((wanted) => {
      const text = document.getElementById('status').textContent;
      return text.includes(`of ${wanted} MB`) || !text.startsWith('Downloading') ? text : null;
    }, (sent / 1e6).toFixed(1), { timeout: bootSeconds * 1000, polling: 50 });
    const finalText = await final.jsonValue();
    if (!finalText.includes(`of ${(sent / 1e6).toFixed(1)} MB`)) {
      throw new StepFailure(`the download said "of ${shown} MB" while ${(sent / 1e6).toFixed(1)} MB travel`);
    }
    await cdp.send('Network.emulateNetworkConditions',
                   { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });

    step('a still menu draws nothing, and offers no Quit');
    await chooseEnglish(page);
    await page.mouse.move(1, 1);
    let state = await waitFor(page, 'the menu', menuReady);
    if (object(state, menuQuit)) throw new StepFailure('the menu offers Quit, which would only stop the page');
    // Wall-clock time on a menu nothing moves on; the popup's fade is over once a second passes still.
    await page.waitForTimeout(1500);
    const drawnBefore = await page.evaluate(() => window.glimpseDrawnFrames);
    await page.waitForTimeout(3000);
    const drawn = (await page.evaluate(() => window.glimpseDrawnFrames)) - drawnBefore;
    if (drawn > 3) throw new StepFailure(`the still menu drew ${drawn} frames in 3 s`);

    step('the level at 412 x 892');
    state = await openLevel(page, level);
    const tall = placesOf(state);

    step('a fresh page at 360 x 640, and the first page resized to it');
    const small = await newContext(browser, 360, 640);
    const fresh = await newPage(small, 'fresh page');
    await fresh.goto(pageUrl);
    await chooseEnglish(fresh);
    const wanted = placesOf(await openLevel(fresh, level));
    await small.close();
    await resizeTo(page, 360, 640);
    comparePlaces('resized to 360 x 640', placesOf(await settled(page)), wanted);

    step('turned to landscape and back');
    await resizeTo(page, 892, 412);
    await resizeTo(page, 412, 892);
    comparePlaces('turned back to 412 x 892', placesOf(await settled(page)), tall);

    step('the browser\'s back opens the in-game menu, and closes it again');
    const address = page.url();
    await page.goBack();
    state = await waitFor(page, 'the in-game menu after the browser\'s back', (s) => object(s, inGameMenu + '/Panel') && s);
    if (object(state, inGameMenu + '/Panel/Exit')) throw new StepFailure('the in-game menu offers Quit');
    await page.goBack();
    await waitFor(page, 'the level again after a second back', (s) => !object(s, inGameMenu + '/Panel') && levelShown(s));
    if (page.url() !== address) throw new StepFailure(`the browser's back left the game for ${page.url()}`);

    step('the screen\'s safe area is kept');
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 40, bottom: 30 } });
    await page.waitForFunction(() => document.getElementById('canvas').getBoundingClientRect().top >= 40);
    const box = await page.locator('#canvas').boundingBox();
    if (box.y < 40 || box.y + box.height > 892 - 30 + 0.5) {
      throw new StepFailure(`the canvas spans ${box.y} to ${box.y + box.height} on a screen safe from 40 to 862`);
    }
    await waitFor(page, 'the game at the safe area\'s size', (s) => Math.abs(s.screen[1] - box.height * 2) <= 2 && s);

    console.log('layout test passed: the download announced what travels, the still menu drew nothing, no Quit, ' +
                'the level followed the resize and the turn, back stayed in the game, the safe area was kept');
  } catch (error) {
    const pages = browser.contexts().flatMap((context) => context.pages());
    if (pages.length) await pages[0].screenshot({ path: path.join(root, 'build/layout-failure.png') }).catch(() => {});
    throw error;
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(`layout test failed at step "${currentStep || 'set-up'}": ${error.message}`);
  if (!(error instanceof StepFailure)) console.error(error.stack);
  if (log.length) console.error('the page said:\n' + log.slice(-40).join('\n'));
  process.exit(1);
});
