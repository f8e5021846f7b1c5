// Time from navigation to the first drawn frame of a web build on a throttled link (Chromium's
// network emulation: 10 Mbit/s down and up, 40 ms round trip, no cache), the median of several
// loads. A measurement, not a test: it prints the figures and fails only when the page does not
// start at all. It also times the emulated link on its own: a page that fetches one file as large
// as the build's largest (random bytes), against that file's own physical limit; Chromium's
// emulation carries a single download more slowly than its set rate, so this is the floor the
// build's largest file meets however early it is asked for.
//   node bench/web/load-time.mjs APP_DIR [RUNS]        (make bench-web: the release build)
import { randomBytes } from 'node:crypto';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { chromium } from 'playwright-core';

import { CHROMIUM_ARGS, findChromium, serve } from '../../web/tests/support.mjs';

const [dirArg, runsArg] = process.argv.slice(2);
if (!dirArg) {
  console.error('usage: node bench/web/load-time.mjs APP_DIR [RUNS]');
  process.exit(2);
}
const runs = Number(runsArg ?? 5);
// The link probe's page and file, served beside the build.
const probeDir = mkdtempSync(path.join(os.tmpdir(), 'velmorant-link-'));
writeFileSync(
  path.join(probeDir, 'link-probe.html'),
  '<!doctype html><script>fetch("link-probe.bin").then((r) => r.arrayBuffer()).then(() => { window.done = performance.now(); });</script>',
);
const server = await serve([path.resolve(dirArg), probeDir]);
const browser = await chromium.launch({ executablePath: findChromium(), headless: true, args: CHROMIUM_ARGS });
const LATENCY_MS = 40;
const BYTES_PER_SECOND = (10 * 1000 * 1000) / 8;
const times = [];
const limits = [];
let bytes = 0;
let arrivals = '';
let steps = '';
let largest = 0;
const probes = [];
// A page of its own in a fresh context on the throttled link, and what arrived.
async function throttledPage() {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false,
    latency: LATENCY_MS,
    downloadThroughput: BYTES_PER_SECOND,
    uploadThroughput: BYTES_PER_SECOND,
  });
  return { context, page, cdp };
}
try {
  for (let i = 0; i < runs; ++i) {
    const { context, page, cdp } = await throttledPage();
    let received = 0;
    let started = null;
    const names = new Map();
    const finished = [];
    cdp.on('Network.requestWillBeSent', (event) => {
      if (started === null) started = event.timestamp;
      names.set(event.requestId, new URL(event.request.url).pathname.split('/').pop() || 'index.html');
    });
    cdp.on('Network.loadingFinished', (event) => {
      received += event.encodedDataLength;
      largest = Math.max(largest, event.encodedDataLength);
      finished.push(`${names.get(event.requestId)} ${Math.round((event.timestamp - started) * 1000)}`);
    });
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
    const result = await page.evaluate(() => ({ at: window.__firstFrameAt, error: window.velmorant.error, timings: window.velmorant.timings }));
    if (result.error) throw new Error(`the page stopped: ${result.error}`);
    times.push(result.at);
    limits.push(((received / BYTES_PER_SECOND) * 1000 + 2 * LATENCY_MS));
    bytes = received;
    arrivals = finished.join(', ');
    steps = Object.entries(result.timings ?? {}).map(([step, at]) => `${step} ${Math.round(at)}`).concat(`first frame ${Math.round(result.at)}`).join(', ');
    await context.close();
  }
  writeFileSync(path.join(probeDir, 'link-probe.bin'), randomBytes(largest));
  for (let i = 0; i < runs; ++i) {
    const { context, page, cdp } = await throttledPage();
    let received = 0;
    cdp.on('Network.loadingFinished', (event) => (received += event.encodedDataLength));
    await page.goto(`${server.url}link-probe.html`, { waitUntil: 'commit' });
    await page.waitForFunction(() => window.done, null, { timeout: 60000 });
    const at = await page.evaluate(() => window.done);
    probes.push(at / ((received / BYTES_PER_SECOND) * 1000 + 2 * LATENCY_MS));
    await context.close();
  }
} finally {
  rmSync(probeDir, { recursive: true, force: true });
  await browser.close();
  await server.close();
}
times.sort((a, b) => a - b);
const median = times[Math.floor(times.length / 2)];
limits.sort((a, b) => a - b);
const limit = limits[Math.floor(limits.length / 2)];
console.log(`web load, 10 Mbit/s with 40 ms round trip, ${runs} loads: first frame after ${(median / 1000).toFixed(2)} s (median; fastest ${(times[0] / 1000).toFixed(2)} s, slowest ${(times[times.length - 1] / 1000).toFixed(2)} s), ${bytes} bytes over the wire`);
console.log(`physical limit ${(limit / 1000).toFixed(2)} s (${Math.round(limit - 2 * LATENCY_MS)} ms for the bytes, 2 round trips): first frame at ${(median / limit).toFixed(2)}x it`);
console.log(`files done (ms after the first request, last load): ${arrivals}`);
console.log(`the page's steps (ms after navigation, last load): ${steps}`);
console.log(`all loads (s): ${times.map((t) => (t / 1000).toFixed(2)).join(' ')}`);
probes.sort((a, b) => a - b);
console.log(`the emulated link alone: one file of ${largest} bytes (the largest above) arrives at ${probes[Math.floor(probes.length / 2)].toFixed(2)}x its own physical limit (median of ${runs}; ${probes.map((p) => p.toFixed(2)).join(' ')})`);
