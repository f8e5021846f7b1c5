// The saves live in the IndexedDB database "velmorant", the game's own name, not in one named
// after the data folder ("/data", which every such game on a portal's origin would share).
// Saves that an earlier build kept under the folder's name are taken over at the first start,
// and the old database stays as it was; with no old database none is made.
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { expect, readFile, serve, waitForFrames } from './support.mjs';

export const name = 'saves database: the game\'s own name, saves of the folder-named database taken over';

const SHELL = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');

// Writes `files` (path to text) into a database of the file system's own layout.
function writeOldDatabase(page, files) {
  return page.evaluate(
    (entries) =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open('/data', 21);
        open.onupgradeneeded = () => open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const db = open.result;
          const tx = db.transaction('FILE_DATA', 'readwrite');
          const store = tx.objectStore('FILE_DATA');
          store.put({ timestamp: new Date(), mode: 0o40777 }, '/data');
          for (const [file, text] of Object.entries(entries))
            store.put({ timestamp: new Date(), mode: 0o100666, contents: new TextEncoder().encode(text) }, file);
          tx.oncomplete = () => {
            db.close();
            resolve();
          };
          tx.onerror = () => reject(tx.error);
        };
      }),
    files,
  );
}

const databases = (page) => page.evaluate(() => indexedDB.databases().then((list) => list.map((d) => d.name).sort()));

const storedIn = (page, database, key) =>
  page.evaluate(
    ([name, file]) =>
      new Promise((resolve) => {
        const open = indexedDB.open(name);
        open.onsuccess = () => {
          const db = open.result;
          if (!db.objectStoreNames.contains('FILE_DATA')) return resolve(null);
          const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(file);
          get.onsuccess = () => resolve(get.result && get.result.contents ? new TextDecoder().decode(get.result.contents) : null);
        };
        open.onerror = () => resolve(null);
      }),
    [database, key],
  );

export async function run(t) {
  await waitForFrames(t.page, 1); // the runner's first page, whose downloads a navigation would cut
  // A page of the origin that is not the game, to prepare its databases from.
  const blank = mkdtempSync(path.join(os.tmpdir(), 'velmorant-blank-'));
  writeFileSync(path.join(blank, 'blank.html'), '<!doctype html><link rel="icon" href="data:,"><title>blank</title>');
  try {
    for (const old of [null, 'progress of an earlier build']) await startWith(t, blank, old);
  } finally {
    rmSync(blank, { recursive: true, force: true });
  }
}

// One origin (a server of its own, so no databases yet), with or without the old database.
async function startWith(t, blank, old) {
  const server = await serve([t.appDir, SHELL, blank]);
  try {
    const { page } = t;
    await page.goto(`${server.url}blank.html`);
    if (old) await writeOldDatabase(page, { '/data/probe': old });
    await page.goto(`${server.url}index.html`, { waitUntil: 'load' });
    const v = await waitForFrames(page, 10);
    expect(v.storage === 'indexeddb', `storage: ${v.storage}`);
    if (old) {
      expect((await readFile(page, '/data/probe')) === old, "the earlier build's save is not in the data folder");
      expect((await storedIn(page, 'velmorant', '/data/probe')) === old, 'the save was not copied to the database "velmorant"');
      expect((await storedIn(page, '/data', '/data/probe')) === old, 'the old database lost its save');
    } else {
      const names = await databases(page);
      expect(JSON.stringify(names) === JSON.stringify(['velmorant']), `databases of a first start: ${names.join(', ')}`);
    }
    await page.goto('about:blank');
  } finally {
    await server.close();
  }
}
