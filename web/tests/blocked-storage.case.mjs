// A profile that blocks storage still plays: the saves live in memory, the player is told once,
// in the game, that progress will not be kept, and saving logs no error.
import { expect, isFirstStartError, waitForFrames } from './support.mjs';

export const name = 'blocked storage: the game plays on in memory and tells the player once';

export async function run(t) {
  // The same tab, reloaded with storage blocked (another tab would wait for this one's saves).
  const page = t.page;
  await waitForFrames(page, 2);
  const errors = [];
  // The in-memory folder starts empty: a first start, whose missing save files are no fault.
  page.on('console', (m) => m.type() === 'error' && !isFirstStartError(m.text()) && errors.push(m.text()));
  page.on('pageerror', (e) => errors.push(e.message));
  await page.addInitScript(() => {
    const refuse = () => {
      throw new DOMException('The user denied permission to access the database.', 'SecurityError');
    };
    Object.defineProperty(window, 'indexedDB', { configurable: true, get: () => ({ open: refuse, deleteDatabase: refuse }) });
    Storage.prototype.setItem = refuse;
    Storage.prototype.getItem = refuse;
  });
  await page.reload({ waitUntil: 'load' });
  await waitForFrames(page, 30);
  const v = await page.evaluate(() => ({ storage: window.velmorant.storage, notices: window.velmorant.notices }));
  expect(v.storage === 'memory', `storage is ${v.storage}`);
  const told = v.notices.filter((n) => /progress will be lost/.test(n));
  expect(told.length === 1, `the player was told ${told.length} times: ${JSON.stringify(v.notices)}`);
  const visible = await page.locator('#notice').isVisible();
  expect(visible, 'the notice is not on screen');
  // Saving in memory works and logs nothing as an error.
  const saved = await page.evaluate(() => {
    window.Module.FS.writeFile('/data/probe', 'kept in memory');
    return window.Module.FS.readFile('/data/probe', { encoding: 'utf8' });
  });
  expect(saved === 'kept in memory', 'the in-memory folder does not keep a file');
  await waitForFrames(page, 10, { more: true });
  expect(errors.length === 0, `errors: ${errors.join(' | ')}`);
}
