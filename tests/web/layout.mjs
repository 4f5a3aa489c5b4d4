// The page around the game, in Chromium: the download says what travels, a still menu draws nothing,
// no Quit is offered (a page cannot close itself), a resized or turned page lays the level out as a
// fresh page of that size does, the screen's safe area is kept, and the browser's back goes one step
// back inside the game instead of leaving it.

import {
  bootSeconds, dump, letterBoardReady, letters, menuReady, object, openLevel, reachMenu, waitFor, waitForStill,
  waitUntil,
} from './game-page.mjs';
import { firstLetterCategory } from './shipped-content.mjs';
import { StepFailure, newPage, pageUrl, runBrowserTest, step, touchPhone } from './test-run.mjs';

const menuQuit = 'Canvas/Menu/Buttons/Column/Exit';
const inGameMenu = 'Canvas/Popups/MenuPopup';
// The top row and the picture card, whose places must follow the page's size.
const placed = ['Canvas/Game/TopMenu/Coins/Counter', 'Canvas/Game/TopMenu/Menu', 'Canvas/Game/Level', 'Canvas/Game/Task',
                letters];

// The level screen once its places stand still (the picture's entrance is over).
async function settled(page) {
  return waitForStill(page, 'a still level screen', placed, letterBoardReady);
}

// The level screen of `level`, entered from the menu, at rest.
async function openStillLevel(page, level) {
  await openLevel(page, level);
  return settled(page);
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

// Counts the animation frames in which the page drew anything with WebGL, and keeps when it last drew.
function countDrawnFrames() {
  window.glimpseDrawnFrames = 0;
  window.glimpseLastDrawn = performance.now();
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
    if (drew) {
      window.glimpseDrawnFrames += 1;
      window.glimpseLastDrawn = performance.now();
    }
    drew = false;
    requestAnimationFrame(count);
  };
  requestAnimationFrame(count);
}

runBrowserTest('layout', async (browser) => {
  const level = firstLetterCategory();
  const context = await touchPhone(browser);
  await context.addInitScript(countDrawnFrames);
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
  await reachMenu(page, true);
  await page.mouse.move(1, 1);
  let state = await waitFor(page, 'the menu', menuReady);
  if (object(state, menuQuit)) throw new StepFailure('the menu offers Quit, which would only stop the page');
  // The popup's fade is over once a second passes without a frame drawn; then wall-clock time on a menu
  // nothing moves on.
  await waitUntil(page, 'a second of the menu without a frame drawn',
                  () => page.evaluate(() => performance.now() - window.glimpseLastDrawn > 1000));
  const drawnBefore = await page.evaluate(() => window.glimpseDrawnFrames);
  await page.waitForTimeout(3000);
  const drawn = (await page.evaluate(() => window.glimpseDrawnFrames)) - drawnBefore;
  if (drawn > 3) throw new StepFailure(`the still menu drew ${drawn} frames in 3 s`);

  step('the level at 412 x 892');
  const tall = placesOf(await openStillLevel(page, level));

  step('a fresh page at 360 x 640, and the first page resized to it');
  const small = await touchPhone(browser, 360, 640);
  const fresh = await newPage(small, 'fresh page');
  await fresh.goto(pageUrl);
  await reachMenu(fresh, true);
  const wanted = placesOf(await openStillLevel(fresh, level));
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
  await waitFor(page, 'the level again after a second back',
                (s) => !object(s, inGameMenu + '/Panel') && letterBoardReady(s));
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
});
