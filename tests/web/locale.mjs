// A first start in the browser offers the language the browser speaks: a French browser has Français
// marked in the language list, for the player to confirm; an English one marks English.

import { object, waitForLanguagePopup } from './game-page.mjs';
import { StepFailure, newPage, pageUrl, runBrowserTest, step } from './test-run.mjs';

const rows = 'Canvas/GenericPopupContainer/Wrapper/Frame/ScrollView/Viewport/Content/LanguagesPopup';

// The names on the language list's rows that carry the mark.
function markedRows(state) {
  return state.objects
    .filter((o) => o.active && /LanguageRow\[\d+\]\/Text$/.test(o.path) && o.path.startsWith(rows))
    .filter((o) => object(state, o.path.replace(/\/Text$/, '/Check')))
    .map((o) => o.text);
}

async function firstStartIn(browser, locale, expected) {
  step(`a first start in a browser speaking ${locale} marks ${expected}`);
  const context = await browser.newContext({ viewport: { width: 412, height: 892 }, locale });
  const page = await newPage(context, locale);
  await page.goto(pageUrl);
  const state = await waitForLanguagePopup(page);
  const marked = markedRows(state);
  if (marked.length !== 1 || marked[0] !== expected) {
    throw new StepFailure(`the language list marks ${JSON.stringify(marked)}, not ${expected}`);
  }
  await context.close();
}

runBrowserTest('locale', async (browser) => {
  await firstStartIn(browser, 'fr-FR', 'Français');
  await firstStartIn(browser, 'en-US', 'English');
  console.log('locale test passed: the browser\'s language is offered first');
});
