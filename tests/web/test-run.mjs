// What every browser test does around its own steps: Chromium started and closed, the steps named as
// they run, what the pages print kept for a failure, and a failure reported with its step, the page's
// last words and a screenshot of the newest page.
// GLIMPSE_WEB_URL is the page; GLIMPSE_CHROMIUM the browser (default: chromium on PATH);
// GLIMPSE_WEB_TEST_OUT the folder for the screenshots (default build/web-test).

import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const pageUrl = process.env.GLIMPSE_WEB_URL;
export const outFolder = path.resolve(process.env.GLIMPSE_WEB_TEST_OUT || path.join(root, 'build/web-test'));

// A failure the test explains in its message; anything else also prints its stack.
export class StepFailure extends Error {}

let currentStep = '';
const log = [];

// One named step of the test; a failure names it.
export function step(name) {
  currentStep = name;
  console.log(`- ${name}`);
}

// A new page of `owner` (a browser context, or the browser for a page with a context of its own) whose
// console lines and errors are kept under `name`.
export async function newPage(owner, name) {
  const page = await owner.newPage();
  page.on('console', (message) => log.push(`[${name} console.${message.type()}] ${message.text()}`));
  page.on('pageerror', (error) => log.push(`[${name} page error] ${error.message}`));
  return page;
}

// A phone in portrait with a high-density screen: the drawable is twice the page's pixels.
export function touchPhone(browser, width = 412, height = 892) {
  return browser.newContext({ viewport: { width, height }, deviceScaleFactor: 2, hasTouch: true });
}

async function launchChromium() {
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

async function screenshotNewestPage(browser, name) {
  const pages = browser.contexts().flatMap((context) => context.pages());
  if (!pages.length) return;
  const shot = path.join(outFolder, `${name}-failure.png`);
  await pages[pages.length - 1].screenshot({ path: shot })
    .then(() => console.error(`the page at the failure: ${shot}`), () => {});
}

// Runs the test `name`: `body` gets a fresh Chromium; a failure ends the process with status 1.
export function runBrowserTest(name, body) {
  (async () => {
    if (!pageUrl) throw new StepFailure('GLIMPSE_WEB_URL is not set (tests/web/run.sh serves the build and sets it)');
    mkdirSync(outFolder, { recursive: true });
    const browser = await launchChromium();
    try {
      await body(browser);
    } catch (error) {
      await screenshotNewestPage(browser, name);
      throw error;
    } finally {
      await browser.close();
    }
  })().catch((error) => {
    console.error(`${name} test failed at step "${currentStep || 'set-up'}": ${error.message}`);
    if (!(error instanceof StepFailure)) console.error(error.stack);
    if (log.length) console.error('the page said:\n' + log.slice(-60).join('\n'));
    process.exit(1);
  });
}
