// The game's sound switch on a phone: a touch on the speaker in the top left corner mutes the
// game (the tap never reaches the gun), the choice is saved and holds after a reload, and a
// second touch brings the sound back.
import {
  acceptConsent,
  events,
  PLAY_QUERY,
  screen,
  SIMULATED_AD_ERRORS,
  tap,
  untilEvent,
  untilStored,
} from './play.mjs';
import { expect, state, waitForFrames } from './support.mjs';

export const name = 'mute: the in-game sound switch takes a touch, mutes, and is kept across a reload';
export const query = PLAY_QUERY;
export const allowedErrors = SIMULATED_AD_ERRORS;
export const context = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

const KEY = 'Velmorant.Sound.Muted';
// The switch: 160 reference pixels, 48 from the left edge and 120 from the top (matched by width).
const SWITCH = { x: 48 + 80, y: 120 + 80 };

// The gain of each OpenAL context's listener (the sound device's master volume).
const gains = (page) =>
  page.evaluate(() =>
    typeof AL !== 'undefined' && AL.contexts
      ? Object.values(AL.contexts)
          .filter(Boolean)
          .map((c) => (c.gain ? c.gain.gain.value : null))
      : [],
  );

async function pressSwitch(page) {
  await tap(page, (await screen(page)).fromTop(SWITCH.x, SWITCH.y));
  await waitForFrames(page, 5, { more: true });
}

export async function run(t) {
  const { page } = t;
  await waitForFrames(page, 10);
  await acceptConsent(page);
  await waitForFrames(page, 60, { more: true });  // the gun is on screen and takes taps
  expect(!(await state(page)).muted, 'a first start is muted');

  await pressSwitch(page);
  expect((await state(page)).muted, 'a touch on the switch did not mute');
  const muted = await gains(page);
  expect(muted.length === 1 && muted[0] === 0, `the sound device plays on at gain ${muted}`);
  const names = (await events(page)).map((e) => e.event);
  expect(!names.includes('FirstShot') && !names.includes('GameStart'), `the touch on the switch reached the gun: ${names.join(', ')}`);
  await untilStored(page, 'prefs.json', (prefs) => prefs[KEY] === 1);
  await t.screenshot('phone-muted.png');

  await page.reload({ waitUntil: 'load' });
  await waitForFrames(page, 5);
  await untilEvent(page, (e) => e.event === 'LoadLevel', { what: 'level load after the reload' });
  expect((await state(page)).muted, 'the mute was forgotten on reload');

  await waitForFrames(page, 60, { more: true });
  await pressSwitch(page);
  expect(!(await state(page)).muted, 'a second touch did not bring the sound back');
  const back = await gains(page);
  expect(back.length === 1 && back[0] === 1, `the sound device is at gain ${back} after unmuting`);
  await untilStored(page, 'prefs.json', (prefs) => prefs[KEY] === 0);
}
