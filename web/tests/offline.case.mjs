// After a first visit the build plays without a network: the service worker has kept its
// files, so a reload with the browser context offline starts the same build, with the saves
// of the first visit.
import { expect, readFile, state, waitForFrames } from './support.mjs';

export const name = 'offline: after a first visit a reload without a network plays, saves included';

/// Waits until the page says how its offline copy went; fails unless it is `wanted`.
export async function untilOffline(page, wanted, { timeout = 30000 } = {}) {
  await page.waitForFunction(
    (w) => window.velmorant && (window.velmorant.offline === w || window.velmorant.offline === 'failed' || window.velmorant.error),
    wanted,
    { timeout, polling: 100 },
  );
  const v = await state(page);
  expect(!v.error, `the page stopped: ${v.error}`);
  expect(v.offline === wanted, `the offline copy is "${v.offline}", not "${wanted}"`);
  return v;
}

/// Writes `text` to `file` of the data folder and syncs it to IndexedDB.
export async function save(page, file, text) {
  const result = await page.evaluate(
    ([path, body]) =>
      new Promise((resolve) => {
        window.Module.FS.writeFile(path, body);
        window.Module.FS.syncfs(false, (err) => resolve(err ? String(err) : 'ok'));
      }),
    [file, text],
  );
  expect(result === 'ok', `syncing the data folder failed: ${result}`);
}

export async function run(t) {
  const { page } = t;
  await waitForFrames(page, 5);
  const first = await untilOffline(page, 'ready');
  expect(/^[0-9a-f]{16}$/.test(first.build ?? ''), `the page names no build: ${first.build}`);
  await save(page, '/data/probe', 'kept offline');

  await page.context().setOffline(true);
  try {
    await page.reload({ waitUntil: 'load' });
    const v = await waitForFrames(page, 30);
    expect(v.build === first.build, `offline the page runs build ${v.build}, not ${first.build}`);
    expect(v.storage === 'indexeddb', `offline the saves are in "${v.storage}"`);
    expect((await readFile(page, '/data/probe')) === 'kept offline', 'the save of the first visit is gone offline');
    const controlled = await page.evaluate(() => !!navigator.serviceWorker.controller);
    expect(controlled, 'the offline page is not answered by the service worker');
    // An address query (a flag) still finds the kept page.
    await page.goto(`${t.url}index.html?frames=20`, { waitUntil: 'load' });
    const flagged = await waitForFrames(page, 20);
    expect(flagged.build === first.build, `offline with a query the page runs build ${flagged.build}`);
  } finally {
    await page.context().setOffline(false);
  }
}
