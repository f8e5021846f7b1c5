// A new build replaces the kept one without mixing their files and without breaking a game in
// progress. The host first gets the new build half copied (its data file cut off): the service
// worker refuses it while the page plays on the old build. Then the copy is whole: the new
// build installs beside the running one and is offered in a notice, the game going on; a tap
// on it switches to the new build, whose page and cache are then the only ones, saves kept.
//
// The browser looks for a new worker when it has time to spare; headless Chromium drawing in
// software never has while the game runs, so the case lets it look while another tab is in
// front (as a player who switches away and back), and runs while no other case does.
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { save, untilOffline } from './offline.case.mjs';
import { expect, readFile, serve, state, waitForFrames } from './support.mjs';

const { stamp } = await import(path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../tools/stamp-web-build.mjs'));

export const name = 'update: a half-copied new build is never used, a whole one is offered and switched to with the saves';
export const timeout = 180000;
export const alone = true;

const cacheNames = (page) => page.evaluate(() => caches.keys());
const workers = (page) =>
  page.evaluate(() =>
    navigator.serviceWorker.getRegistration().then((r) => ({ installing: !!r.installing, waiting: !!r.waiting })),
  );

async function until(what, test, timeout = 30000, log = null) {
  for (const start = Date.now(); !(await test()); ) {
    if (Date.now() - start > timeout) throw new Error(`${what} did not happen in ${timeout / 1000} s${log ? `: the host was asked for ${log().join(', ')}` : ''}`);
    await new Promise((done) => setTimeout(done, 100));
  }
}

// The hidden page asks the browser to look for a new worker every second until `test` holds
// (the browser's own look after a visit may come late).
function lookUntil(page, what, test, asked) {
  let last = 0;
  const log = () => [...new Set(asked)];
  return until(what, async () => {
    if (Date.now() - last > 1000) {
      last = Date.now();
      await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => void r.update().catch(() => {})));
    }
    return test();
  }, 30000, log);
}

export async function run(t) {
  const host = mkdtempSync(path.join(os.tmpdir(), 'velmorant-update-'));
  const asked = [];
  const server = await serve([host], 0, { onRequest: (pathname) => asked.push(pathname) });
  const { page } = t;
  const context = page.context();
  const aside = await context.newPage();
  try {
    await waitForFrames(page, 1); // the runner's own first page, whose downloads a navigation would cut
    cpSync(t.appDir, host, { recursive: true, filter: (from) => !/\.(br|gz)$/.test(from) && !/staged-assets|CMakeFiles/.test(from) });
    const old = stamp(host);
    await page.bringToFront();
    await page.goto(`${server.url}index.html`, { waitUntil: 'load' });
    await waitForFrames(page, 5);
    await untilOffline(page, 'ready');
    await save(page, '/data/probe', 'from the old build');

    // The next build (a changed page, so a new version and worker), its data half copied.
    const index = path.join(host, 'index.html');
    writeFileSync(index, readFileSync(index, 'utf8').replace('</body>', '<!-- the next build -->\n</body>'));
    const next = stamp(host);
    expect(next !== old, 'a changed page kept the build version');
    const dataFile = path.join(host, 'velmorant.data');
    const data = readFileSync(dataFile);
    writeFileSync(dataFile, data.subarray(0, data.length >> 1));

    await page.goto(`${server.url}index.html`, { waitUntil: 'load' });
    let v = await waitForFrames(page, 30);
    expect(v.build === old, `the next visit runs build ${v.build}, not the kept ${old}`);
    asked.length = 0;
    await aside.bringToFront();
    await lookUntil(page, 'the new worker\'s download of the data', () => asked.includes('/velmorant.data'), asked);
    await until('the end of the new worker\'s install', async () => !(await workers(page)).installing);
    expect(!(await workers(page)).waiting, 'the half-copied build was installed');
    expect(JSON.stringify(await cacheNames(page)) === JSON.stringify([`velmorant-${old}`]), `caches: ${await cacheNames(page)}`);
    await page.bringToFront();
    v = await waitForFrames(page, 10, { more: true });
    expect(v.offline === 'ready' && v.build === old, `after the refused build the page says "${v.offline}" and runs ${v.build}`);
    expect(!v.notices.some((n) => /new version/.test(n)), 'a half-copied build was offered');

    // The copy is whole: installed beside the running game, offered, taken at a tap.
    writeFileSync(dataFile, data);
    await page.goto(`${server.url}index.html`, { waitUntil: 'load' });
    await waitForFrames(page, 10);
    await aside.bringToFront();
    await lookUntil(page, 'the new build\'s install', async () => (await workers(page)).waiting, asked);
    await page.bringToFront();
    await untilOffline(page, 'update');
    v = await waitForFrames(page, 30, { more: true });
    expect(v.build === old, `before the tap the page runs build ${v.build}`);
    await page.locator('#notice').click();
    await page.waitForFunction((b) => window.velmorant && window.velmorant.build === b && window.velmorant.frames > 10, next, { timeout: 30000 });
    v = await untilOffline(page, 'ready');
    const html = await page.evaluate(() => document.documentElement.outerHTML);
    expect(html.includes('the next build'), "the page is not the new build's");
    expect((await readFile(page, '/data/probe')) === 'from the old build', 'the saves did not survive the update');
    expect(JSON.stringify(await cacheNames(page)) === JSON.stringify([`velmorant-${next}`]), `caches after the update: ${await cacheNames(page)}`);
  } finally {
    await aside.close();
    await server.close();
    rmSync(host, { recursive: true, force: true });
  }
}
