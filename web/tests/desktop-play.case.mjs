// A desktop window (1280 x 800, a mouse): the portrait play area in the middle takes the clicks;
// the first level is played to a win and after a reload the game goes on at level 2 with the
// coins it banked.
import { PLAY_QUERY, SIMULATED_AD_ERRORS, winLevelAndReload } from './play.mjs';

export const name = 'desktop: level 1 won with mouse clicks, level 2 and the coins kept across a reload';
export const query = PLAY_QUERY;
export const allowedErrors = SIMULATED_AD_ERRORS;
export const context = { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1 };
export const timeout = 300000;

export async function run(t) {
  await winLevelAndReload(t, 'desktop');
}
