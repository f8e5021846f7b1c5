// A new player on a phone (390 x 844 at pixel ratio 3, touch): the first level shows a tapping
// hand under "TAP TO SHOOT"; the gun menu opened and closed by a touch on the dimmed screen
// beside its panel fires nothing (no shot, the hand still there); the first touch in the play
// area fires, the hand goes away, the understanding is stored, and after a reload it does not
// come back.
import { acceptConsent, events, PLAY_QUERY, screen, SIMULATED_AD_ERRORS, tap, untilEvent, untilStored } from './play.mjs';
import { colourNear, decodePng, expect, waitForFrames } from './support.mjs';

export const name = 'new player: the tap hint until the first shot, a touch beside the gun menu closes it and fires nothing';
export const query = PLAY_QUERY;
export const allowedErrors = SIMULATED_AD_ERRORS;
export const context = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

const KEY = 'Velmorant.Hint.TapUnderstood';
// Reference pixels (1080 wide, matched by width). The hand stands 288 above the bottom, 40 right
// of the middle, 220 tall; the middle of its palm is 80 above its foot.
const PALM = { x: 540 + 43, y: 288 + 80 }; // from the bottom left
const GUN_MENU_BUTTON = { x: 48 + 110, y: 240 + 48 + 110 }; // from the bottom right
const BESIDE_THE_PANEL = { x: 540, y: 560 }; // from the top: under the coin counter, above the panel

// Whether the hand's white glove is at its palm's place in a screenshot.
async function handShown(t, file) {
  const png = decodePng((await t.screenshot(file)).bytes);
  const s = (await screen(t.page)).scale(0) * (png.width / 390);
  const pixel = png.pixel(Math.round(PALM.x * s), Math.round(png.height - PALM.y * s));
  return colourNear(pixel, [255, 255, 255, 255], 20);
}

const shotEvents = async (page) =>
  (await events(page)).map((e) => e.event).filter((name) => name === 'FirstShot' || name === 'GameStart');

export async function run(t) {
  const { page } = t;
  await waitForFrames(page, 10);
  await acceptConsent(page);
  await waitForFrames(page, 60, { more: true }); // the gun has fallen onto the road
  expect(await handShown(t, 'new-player-hint.png'), 'a new player sees no tapping hand on level 1');

  await tap(page, (await screen(page)).fromBottom(GUN_MENU_BUTTON.x, GUN_MENU_BUTTON.y, { fromRight: true }));
  await waitForFrames(page, 45, { more: true }); // the panel slides in (0.5 s)
  await t.screenshot('new-player-menu.png');
  await tap(page, (await screen(page)).fromTop(BESIDE_THE_PANEL.x, BESIDE_THE_PANEL.y));
  await waitForFrames(page, 40, { more: true }); // the panel slides out (0.25 s)
  expect((await shotEvents(page)).length === 0, `the touch that closed the menu fired the gun: ${await shotEvents(page)}`);
  expect(await handShown(t, 'new-player-menu-closed.png'), 'the menu stayed open, or the hint went without a shot');

  await tap(page, (await screen(page)).fromCentre(0, 120));
  await untilEvent(page, (e) => e.event === 'FirstShot', { what: 'first shot after a touch in the play area' });
  await waitForFrames(page, 20, { more: true });
  expect(!(await handShown(t, 'new-player-first-shot.png')), 'the hand still taps after the first shot');
  await untilStored(page, 'prefs.json', (prefs) => prefs[KEY] === 1);

  await page.reload({ waitUntil: 'load' });
  await waitForFrames(page, 5);
  await untilEvent(page, (e) => e.event === 'LoadLevel', { what: 'level load after the reload' });
  await waitForFrames(page, 60, { more: true });
  expect(!(await handShown(t, 'new-player-after-reload.png')), 'the tap hint came back after it was understood');
}
