// The whole loop on a phone (390 x 844 at pixel ratio 3, touch): two levels won with real taps,
// the shotgun bought in the gun menu, and after a reload the game goes on at level 3 with the
// shotgun owned and chosen. The profile is prepared on a first visit: 10,000 coins (the
// shotgun's price) in the player's record, and a remote configuration whose test group makes
// the shotgun buyable from level 3 (it is level 5 by default); the stored test group is removed
// so that the next start assigns the group from that configuration.
import {
  acceptConsent,
  coinsNow,
  EVENT_LOG,
  playToWin,
  savedRecord,
  screen,
  SIMULATED_AD_ERRORS,
  tap,
  untilEvent,
  untilNextLevel,
  untilStored,
} from './play.mjs';
import { expect, waitForFrames } from './support.mjs';

export const name = 'gun shop: two levels won with taps, the shotgun bought, level 3 and the gun kept across a reload';
export const allowedErrors = SIMULATED_AD_ERRORS;
export const context = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
export const timeout = 420000;

const PRICE = 10000;
const SHOTGUN = 1;
const QUERY = `?seed=5&log-events=${EVENT_LOG}&remote-config=/data/remote.json`;

// Places of the game's interface, in reference pixels (1080 wide, matched by width).
const GUN_MENU_BUTTON = { x: 48 + 110, y: 240 + 48 + 110 }; // from the bottom right, above a banner's band
const PANEL_HEIGHT = 1130 + 240; // the menu's panel along the bottom, reaching under a banner's band
const SHOTGUN_BUY = { x: 250, y: PANEL_HEIGHT - (160 + 440 - 20 - 52) }; // from the bottom middle
const MENU_CLOSE = { x: 48 + 70, y: PANEL_HEIGHT - 20 - 70 }; // from the bottom right

async function prepareProfile(page) {
  await waitForFrames(page, 2);
  // The first start saves a new record; the prepared one replaces it once it is there.
  await untilStored(page, 'velmorant-user', () => true);
  const result = await page.evaluate(
    ([coins]) =>
      new Promise((resolve) => {
        const FS = window.Module.FS;
        FS.writeFile('/data/remote.json', JSON.stringify({ TestGroup7: 'GunUnlockLevels_3-10-20' }));
        FS.writeFile(
          '/data/velmorant-user',
          JSON.stringify({ levelCompleteCount: 0, coin: coins, currentGunId: 0, purchasedGuns: [0] }),
        );
        try {
          FS.unlink('/data/velmorant-abtest');
        } catch (e) {
          // no group stored yet
        }
        FS.syncfs(false, (err) => resolve(err ? String(err) : 'ok'));
      }),
    [PRICE],
  );
  expect(result === 'ok', `preparing the profile failed: ${result}`);
}

async function tapAt(page, where) {
  const s = await screen(page);
  await tap(page, where(s));
  await waitForFrames(page, 20, { more: true });
}

export async function run(t) {
  const { page } = t;
  await prepareProfile(page);
  await t.open(QUERY);
  await waitForFrames(page, 10);
  const first = await acceptConsent(page);
  expect(first.level === 0, `the prepared profile starts at level ${first.level + 1}`);
  await waitForFrames(page, 10, { more: true });
  const start = await coinsNow(page);
  expect(start === PRICE, `the prepared profile has ${start} coins, not ${PRICE}`);

  for (const level of [0, 1]) {
    await playToWin(page, level);
    await untilNextLevel(page, level, {
      onWait: async (n) => {
        // The caption, the coin overlay, after the second level the gun unlock overlay.
        if (n % 2 === 0 && n < (level === 1 ? 16 : 8)) await t.screenshot(`shop-level-${level + 1}-end-${n / 2}.png`);
      },
    });
  }
  await waitForFrames(page, 40, { more: true });
  const before = await coinsNow(page);
  expect(before >= PRICE, `only ${before} coins after two levels`);
  await t.screenshot('shop-level-3.png');

  // The gun menu: its button on the right, the shotgun's BUY on the first row's right card.
  await tapAt(page, (s) => s.fromBottom(GUN_MENU_BUTTON.x, GUN_MENU_BUTTON.y, { fromRight: true }));
  await waitForFrames(page, 45, { more: true }); // the panel slides in (0.5 s)
  await t.screenshot('shop-menu.png');
  await tapAt(page, (s) => ({ x: s.box.x + s.box.width / 2 + SHOTGUN_BUY.x * s.scale(0), y: s.fromBottom(0, SHOTGUN_BUY.y).y }));
  const bought = await untilStored(page, 'velmorant-user', (r) => r.purchasedGuns.includes(SHOTGUN));
  await t.screenshot('shop-bought.png');
  expect(bought.coin === before - PRICE, `after buying the record has ${bought.coin} coins, not ${before - PRICE}`);
  expect(bought.currentGunId === SHOTGUN, `the bought gun is not the chosen one (gun ${bought.currentGunId})`);
  expect(bought.levelCompleteCount === 2, `the record says ${bought.levelCompleteCount} levels, not 2`);
  await tapAt(page, (s) => s.fromBottom(MENU_CLOSE.x, MENU_CLOSE.y, { fromRight: true }));
  await t.screenshot('shop-closed.png');

  await page.reload({ waitUntil: 'load' });
  await waitForFrames(page, 5);
  const load = await untilEvent(page, (e) => e.event === 'LoadLevel', { what: 'level load after the reload' });
  expect(load.level === 2, `after the reload level ${load.level + 1} loads, not level 3`);
  const record = await savedRecord(page);
  expect(
    record && record.purchasedGuns.includes(SHOTGUN) && record.currentGunId === SHOTGUN && record.coin === bought.coin,
    `after the reload the record is ${JSON.stringify(record)}`,
  );
  await waitForFrames(page, 40, { more: true });
  await t.screenshot('shop-after-reload.png');
}
