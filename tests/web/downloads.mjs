// The browser build's downloads in Chromium: the page's own transfer code (as the build ships it)
// fetches from a server on loopback a gzip body that inflates past its limit, one that inflates to
// just the limit, and a body without a length or an end. Past the limit the transfer fails as the
// bytes arrive: the server never gets to send most of the endless body.

import http from 'node:http';
import zlib from 'node:zlib';
import { bootSeconds } from './game-page.mjs';
import { StepFailure, newPage, pageUrl, runBrowserTest, step } from './test-run.mjs';

const transferSeconds = 60;
const limit = 1 << 20;
const endless = 64 * limit;

// The store stand-in; the page comes from another port, so every answer allows any origin.
function startServer() {
  const gzipOfZeros = (bytes) => zlib.gzipSync(Buffer.alloc(bytes), { level: 9 });
  const compressed = { '/past': gzipOfZeros(limit + 1), '/at': gzipOfZeros(limit) };
  const served = { endlessBytes: 0 };
  const server = http.createServer((request, response) => {
    const route = request.url.split('?')[0];
    const headers = { 'Access-Control-Allow-Origin': '*', 'Cache-Control': 'no-store' };
    if (compressed[route]) {
      response.writeHead(200, { ...headers, 'Content-Encoding': 'gzip', 'Content-Length': compressed[route].length });
      response.end(compressed[route]);
      return;
    }
    if (route === '/endless') {
      response.writeHead(200, { ...headers, 'Content-Type': 'application/octet-stream' });
      const chunk = Buffer.alloc(64 * 1024, 'x');
      let queued = 0;
      const pump = () => {
        while (queued < endless) {
          queued += chunk.length;
          if (!response.write(chunk)) {
            response.once('drain', pump);
            return;
          }
        }
        response.end();
      };
      response.on('close', () => { served.endlessBytes = queued; });
      pump();
      return;
    }
    response.writeHead(404, headers);
    response.end();
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({ server, served, base: `http://127.0.0.1:${server.address().port}` }));
  });
}

// Starts one transfer with the page's own function and waits for what it recorded at its end.
async function transfer(page, url) {
  return page.evaluate(async ({ url, limit, seconds }) => {
    const tooLarge = `Body larger than ${limit} bytes`;
    const id = glimpse_http_start(allocateUTF8(url), 0, seconds * 1000, limit, allocateUTF8(tooLarge));
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const entry = Module.glimpseHttp.finished.find((finished) => finished[0] === id);
      if (entry) {
        const done = entry[1];
        return { status: done.status, error: done.error, bytes: done.body ? done.body.length : null };
      }
      if (Date.now() > end) return { error: 'no answer' };
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
  }, { url, limit, seconds: transferSeconds });
}

runBrowserTest('downloads', async (browser) => {
  const { server, served, base } = await startServer();
  try {
    step('the page\'s transfer code starts');
    const page = await newPage(browser, 'page');
    await page.goto(pageUrl);
    await page.waitForFunction(() => typeof Module === 'object' && Module.calledRun &&
                                     typeof glimpse_http_start === 'function', null, { timeout: bootSeconds * 1000 });
    const refused = `Body larger than ${limit} bytes`;
    const cases = [
      { what: 'a gzip body inflating to the limit', route: '/at', error: '', bytes: limit },
      { what: 'a gzip body inflating past the limit', route: '/past', error: refused, bytes: null },
      { what: 'a body without a length or an end', route: '/endless', error: refused, bytes: null },
    ];
    for (const c of cases) {
      step(c.what);
      const got = await transfer(page, base + c.route);
      if (got.error !== c.error || got.bytes !== c.bytes) {
        throw new StepFailure(`${c.what}: the transfer ended with error "${got.error}" and ${got.bytes} bytes, ` +
                              `not "${c.error}" and ${c.bytes}`);
      }
    }
    step('the endless body is refused as it arrives');
    const end = Date.now() + transferSeconds * 1000;
    while (served.endlessBytes === 0 && Date.now() < end) await new Promise((resolve) => setTimeout(resolve, 20));
    if (!(served.endlessBytes > 0 && served.endlessBytes < endless / 2)) {
      throw new StepFailure(`the page took ${served.endlessBytes} of the endless body's bytes before refusing it`);
    }
    console.log(`downloads test passed: bodies past ${limit} bytes refused, the endless one after ` +
                `${served.endlessBytes} of ${endless} bytes`);
  } finally {
    server.close();
  }
});
