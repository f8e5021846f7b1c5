// A phone held upright (390 x 844 CSS pixels at pixel ratio 3, a touch screen): the first level
// is played to a win with real touch taps, and after a reload the game goes on at level 2 with
// the coins it banked.
import { PLAY_QUERY, SIMULATED_AD_ERRORS, winLevelAndReload } from './play.mjs';

export const name = 'phone: level 1 won with touch taps, level 2 and the coins kept across a reload';
export const query = PLAY_QUERY;
export const allowedErrors = SIMULATED_AD_ERRORS;
export const context = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
export const timeout = 300000;

export async function run(t) {
  await winLevelAndReload(t, 'phone');
}
