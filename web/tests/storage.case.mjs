// The persistent data folder lives in IndexedDB: a file written and synced there is in the
// folder again after a reload, before the first frame of the new page.
import { expect, state, waitForFrames } from './support.mjs';

export const name = 'storage: the data folder survives a reload through IndexedDB';

export async function run(t) {
  await waitForFrames(t.page, 2);
  const stamp = `saved ${Date.now()}`;
  const wrote = await t.page.evaluate(
    (text) =>
      new Promise((resolve) => {
        const FS = window.Module.FS;
        FS.writeFile('/data/probe', text);
        FS.syncfs(false, (err) => resolve(err ? String(err) : 'ok'));
      }),
    stamp,
  );
  expect(wrote === 'ok', `syncing the data folder failed: ${wrote}`);

  await t.page.reload({ waitUntil: 'load' });
  await waitForFrames(t.page, 1);
  const v = await state(t.page);
  expect(v.storage === 'indexeddb', `storage after the reload: ${v.storage}`);
  const read = await t.page.evaluate(() => {
    try {
      return window.Module.FS.readFile('/data/probe', { encoding: 'utf8' });
    } catch (e) {
      return `missing (${e})`;
    }
  });
  expect(read === stamp, `after the reload the file reads "${read}", not "${stamp}"`);
}
