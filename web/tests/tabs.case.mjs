// Two tabs of the game never undo each other's saves: the data folder goes back to IndexedDB
// as a whole, so only one tab holds it at a time. A second tab waits (and tells the player the
// game is open elsewhere) until the first one closes, then starts with the newest saves; what
// it saves in turn is kept too.
import { expect, waitForFrames } from './support.mjs';

export const name = 'tabs: a second tab waits for the first, then starts with its saves; both tabs\' saves are kept';

function save(page, file, text) {
  return page.evaluate(
    ([f, value]) =>
      new Promise((resolve) => {
        window.Module.FS.writeFile(`/data/${f}`, value);
        window.Module.FS.syncfs(false, (err) => resolve(err ? String(err) : 'ok'));
      }),
    [file, text],
  );
}

function read(page, file) {
  return page.evaluate((f) => {
    try {
      return window.Module.FS.readFile(`/data/${f}`, { encoding: 'utf8' });
    } catch (e) {
      return null;
    }
  }, file);
}

export async function run(t) {
  await waitForFrames(t.page, 2);
  expect((await save(t.page, 'first-tab', 'level 4')) === 'ok', 'the first tab could not save');

  const second = await t.page.context().newPage();
  await second.goto(t.url, { waitUntil: 'load' });
  await second.waitForFunction(() => window.velmorant && window.velmorant.storage === 'waiting', null, { timeout: 20000 });
  const waiting = await second.evaluate(() => ({
    frames: window.velmorant.frames,
    notice: document.getElementById('notice').hidden ? null : document.getElementById('notice').textContent,
  }));
  expect(waiting.frames === 0, 'the second tab runs while the first holds the saves');
  expect(waiting.notice && /another tab/.test(waiting.notice), `the second tab does not say why it waits: ${waiting.notice}`);

  // The first tab saves again while the second waits, then closes.
  expect((await save(t.page, 'first-tab', 'level 5')) === 'ok', 'the first tab could not save again');
  await t.page.close({ runBeforeUnload: true });

  await waitForFrames(second, 2);
  const storage = await second.evaluate(() => window.velmorant.storage);
  expect(storage === 'indexeddb', `the second tab's storage is ${storage}`);
  expect((await read(second, 'first-tab')) === 'level 5', 'the second tab does not see the first tab\'s newest save');
  expect((await save(second, 'second-tab', 'coins 300')) === 'ok', 'the second tab could not save');

  // A third visit sees both tabs' saves.
  await second.reload({ waitUntil: 'load' });
  await waitForFrames(second, 2);
  expect((await read(second, 'first-tab')) === 'level 5', 'the first tab\'s save was lost');
  expect((await read(second, 'second-tab')) === 'coins 300', 'the second tab\'s save was lost');
  await second.close();
}
