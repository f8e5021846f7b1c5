// Playing the game in the browser as a player does: taps (real touches on a touch screen, mouse
// clicks otherwise) on places of the interface given in its reference pixels, and the game's
// event log (?log-events) to know what happened.
import { expect, readFile, waitForFrames } from './support.mjs';

export const EVENT_LOG = '/data/events.jsonl';
export const PLAY_QUERY = `?seed=5&log-events=${EVENT_LOG}`;
/// What the simulated ad service of a development build logs when it fails to load or show an
/// advertisement, as it does at random: no fault of the game.
export const SIMULATED_AD_ERRORS = [/AdManager: /, /AdManager\.Show\w+: /, /MaxSdkWrapperDummy\./];

/// The game's event log as a list of objects ({frame, time, event, ...}).
export async function events(page) {
  return ((await readFile(page, EVENT_LOG)) ?? '')
    .split('\n')
    .filter(Boolean)
    .map((line) => JSON.parse(line));
}

/// The player's saved record (the file in the data folder), or null.
export async function savedRecord(page) {
  const text = await readFile(page, '/data/velmorant-user');
  return text ? JSON.parse(text) : null;
}

/// The text of the file `file` of the data folder as IndexedDB holds it, which is what the next visit
/// starts with (null while it is not there). The folder is stored by path in the game's own
/// database, "velmorant".
export function storedFile(page, file) {
  return page.evaluate(
    (key) =>
      new Promise((resolve) => {
        const open = indexedDB.open('velmorant');
        open.onerror = () => resolve(null);
        open.onsuccess = () => {
          const db = open.result;
          const done = (value) => {
            db.close();
            resolve(value);
          };
          if (!db.objectStoreNames.contains('FILE_DATA')) return done(null);
          const get = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').get(`/data/${key}`);
          get.onsuccess = () => done(get.result && get.result.contents ? new TextDecoder().decode(get.result.contents) : null);
          get.onerror = () => done(null);
        };
      }),
    file,
  );
}

/// Waits until the JSON file `file` of the data folder, as IndexedDB holds it, satisfies `test`
/// (polling); returns its object.
export async function untilStored(page, file, test, { timeout = 20000 } = {}) {
  const start = Date.now();
  let last = null;
  for (;;) {
    const text = await storedFile(page, file);
    try {
      last = text ? JSON.parse(text) : null;
    } catch (e) {
      last = null;
    }
    if (last && test(last)) return last;
    if (Date.now() - start > timeout) throw new Error(`${file} never reached IndexedDB as expected (last: ${text})`);
    await page.waitForTimeout(100);
  }
}

/// Where the interface's reference pixels land on the page. The interface is laid out at
/// 1080 x 1920 and scaled to the canvas by (w / 1080)^(1 - match) * (h / 1920)^match.
export async function screen(page) {
  const box = await page.locator('#canvas').boundingBox();
  const scale = (match) => (box.width / 1080) ** (1 - match) * (box.height / 1920) ** match;
  return {
    box,
    /// A point `x`, `y` reference pixels from the canvas's centre (y up).
    fromCentre(x, y, match = 0.5) {
      const s = scale(match);
      return { x: box.x + box.width / 2 + x * s, y: box.y + box.height / 2 - y * s };
    },
    /// A point from the bottom left (`right` from the bottom right when `fromRight`).
    fromBottom(x, y, { match = 0, fromRight = false } = {}) {
      const s = scale(match);
      return { x: fromRight ? box.x + box.width - x * s : box.x + x * s, y: box.y + box.height - y * s };
    },
    /// A point from the top left (from the top right when `fromRight`).
    fromTop(x, y, { match = 0, fromRight = false } = {}) {
      const s = scale(match);
      return { x: fromRight ? box.x + box.width - x * s : box.x + x * s, y: box.y + y * s };
    },
    scale,
  };
}

const touchPages = new WeakMap();

/// One tap: a real touch (through the DevTools protocol) on a touch screen, a mouse click
/// otherwise.
export async function tap(page, point) {
  if (!touchPages.has(page)) touchPages.set(page, await page.evaluate(() => 'ontouchstart' in window));
  if (touchPages.get(page)) await page.touchscreen.tap(point.x, point.y);
  else await page.mouse.click(point.x, point.y);
}

/// The coin count the game shows now (the last "Coins" event; the log has one only when the
/// count changes).
export async function coinsNow(page) {
  const counts = (await events(page)).filter((e) => e.event === 'Coins');
  return counts.length ? counts[counts.length - 1].coins : null;
}

/// Waits until an event of the log satisfies `test` (polling the log); returns the event.
export async function untilEvent(page, test, { timeout = 30000, what = 'an event' } = {}) {
  const start = Date.now();
  for (;;) {
    const found = (await events(page)).find(test);
    if (found) return found;
    if (Date.now() - start > timeout) throw new Error(`no ${what} in ${timeout / 1000} s`);
    await page.waitForTimeout(100);
  }
}

/// The consent window's ACCEPT button (centre of the overlay canvas, 230 reference pixels
/// down), tapped until the game loads its first level; returns that LoadLevel event.
export async function acceptConsent(page, { timeout = 30000 } = {}) {
  const start = Date.now();
  for (;;) {
    const load = (await events(page)).find((e) => e.event === 'LoadLevel');
    if (load) return load;
    if (Date.now() - start > timeout) throw new Error('the game did not load a level after accepting consent');
    await tap(page, (await screen(page)).fromCentre(0, -230));
    await page.waitForTimeout(250);
  }
}

/// Plays the level that is loaded now with taps in the play area until the game loads the next
/// one (a win), for at most `maxTaps` taps. A failure replays the level; each try taps to its
/// own rhythm, as players do. Returns the LevelEnd event and how many tries it took.
export async function playToWin(page, level, { maxTaps = 600, onTap = null } = {}) {
  const rhythms = [650, 500, 800, 420, 720, 560];
  const place = async () => (await screen(page)).fromCentre(0, 120);
  let taps = 0;
  let failures = 0;
  for (;;) {
    const log = await events(page);
    const end = log.find((e) => e.event === 'LevelEnd' && e.level === level);
    if (end) return { end, failures, taps };
    failures = log.filter((e) => e.event === 'LevelFailed' && e.level === level).length;
    if (taps >= maxTaps) throw new Error(`level ${level + 1} not won in ${taps} taps (${failures} failed tries)`);
    await tap(page, await place());
    taps += 1;
    if (onTap) await onTap(taps);
    await page.waitForTimeout(rhythms[failures % rhythms.length]);
  }
}

/// After a win: waits (without a tap: the overlays of the level's end close by themselves, and a
/// tap that lands once the next level takes taps would fire the gun there) until the next
/// level loads; returns its LoadLevel event. `onWait(n)` runs about every 0.6 s meanwhile.
export async function untilNextLevel(page, level, { timeout = 60000, onWait = null } = {}) {
  const start = Date.now();
  for (let n = 0; ; ++n) {
    const load = (await events(page)).find((e) => e.event === 'LoadLevel' && e.level === level + 1);
    if (load) return load;
    if (Date.now() - start > timeout) throw new Error(`level ${level + 2} did not load after the win`);
    if (onWait) await onWait(n);
    await page.waitForTimeout(600);
  }
}

/// The first level played to a win with taps from a first start, then the page reloaded: the
/// next visit starts at level 2 with the coins the win banked. Screenshots `<label>-playing.png`
/// (in flight) and `<label>-won.png` (the level-complete caption) go to the output folder.
export async function winLevelAndReload(t, label) {
  const { page } = t;
  await waitForFrames(page, 10);
  const first = await acceptConsent(page);
  expect(first.level === 0, `a first start loads level ${first.level + 1}, not level 1`);

  const won = await playToWin(page, 0, {
    onTap: async (taps) => {
      if (taps === 6) await t.screenshot(`${label}-playing.png`);
    },
  });
  // The caption pops in a second after the win; a picture to look at, not a check, so a plain
  // wait does.
  await page.waitForTimeout(1400);
  await t.screenshot(`${label}-won.png`);
  await untilNextLevel(page, 0);
  const saved = await untilStored(page, 'velmorant-user', (r) => r.levelCompleteCount === 1);
  const inFolder = await savedRecord(page);
  expect(inFolder && inFolder.coin === saved.coin, `the data folder's record ${JSON.stringify(inFolder)} is not the stored one`);

  await page.reload({ waitUntil: 'load' });
  await waitForFrames(page, 5);
  // No tap: consent was given on the first visit, so the game goes straight to the level.
  const load = await untilEvent(page, (e) => e.event === 'LoadLevel', { what: 'level load after the reload' });
  expect(load.level === 1, `after the reload level ${load.level + 1} loads, not level 2`);
  await waitForFrames(page, 10, { more: true });
  const coins = await coinsNow(page);
  expect(coins === saved.coin, `after the reload the player has ${coins} coins, not the ${saved.coin} saved`);
  return { won, saved };
}
