// Time from navigation to the first drawn frame of a web build on a throttled link (Chromium's
// network emulation: 10 Mbit/s down and up, 40 ms round trip, no cache), the median of several
// loads. A measurement, not a test: it prints the figures and fails only when the page does not
// start at all.
//   node bench/web/load-time.mjs APP_DIR [RUNS]        (make bench-web: the release build)
import path from 'node:path';

import { chromium } from 'playwright-core';

import { CHROMIUM_ARGS, findChromium, serve } from '../../web/tests/support.mjs';

const [dirArg, runsArg] = process.argv.slice(2);
if (!dirArg) {
  console.error('usage: node bench/web/load-time.mjs APP_DIR [RUNS]');
  process.exit(2);
}
const runs = Number(runsArg ?? 5);
const server = await serve([path.resolve(dirArg)]);
const browser = await chromium.launch({ executablePath: findChromium(), headless: true, args: CHROMIUM_ARGS });
const times = [];
let bytes = 0;
try {
  for (let i = 0; i < runs; ++i) {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false,
      latency: 40,
      downloadThroughput: (10 * 1000 * 1000) / 8,
      uploadThroughput: (10 * 1000 * 1000) / 8,
    });
    let received = 0;
    cdp.on('Network.loadingFinished', (event) => (received += event.encodedDataLength));
    await page.addInitScript(() => {
      window.velmorant = { onready: null };
      const mark = () => (window.__firstFrameAt = performance.now());
      Object.defineProperty(window.velmorant, 'onready', {
        configurable: true,
        set(fn) {
          Object.defineProperty(window.velmorant, 'onready', { configurable: true, writable: true, value: () => { mark(); fn(); } });
        },
      });
    });
    await page.goto(server.url, { waitUntil: 'commit' });
    await page.waitForFunction(() => window.__firstFrameAt || (window.velmorant && window.velmorant.error), null, { timeout: 60000 });
    const result = await page.evaluate(() => ({ at: window.__firstFrameAt, error: window.velmorant.error }));
    if (result.error) throw new Error(`the page stopped: ${result.error}`);
    times.push(result.at);
    bytes = received;
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}
times.sort((a, b) => a - b);
const median = times[Math.floor(times.length / 2)];
console.log(`web load, 10 Mbit/s with 40 ms round trip, ${runs} loads: first frame after ${(median / 1000).toFixed(2)} s (median; fastest ${(times[0] / 1000).toFixed(2)} s, slowest ${(times[times.length - 1] / 1000).toFixed(2)} s), ${bytes} bytes over the wire`);
