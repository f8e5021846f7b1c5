// The bot in the page (?bot): it passes the consent window with its finger, wins level 1 and the
// screens after it lead to level 2, as in the window's demo; the saved record has the win and the
// coins of the people it shot.
import { EVENT_LOG, SIMULATED_AD_ERRORS, events, untilStored } from './play.mjs';
import { expect } from './support.mjs';

export const name = 'bot: ?bot plays through consent, wins level 1 and goes on to level 2';
export const query = `?bot&seed=6&log-events=${EVENT_LOG}`;
export const allowedErrors = SIMULATED_AD_ERRORS;
export const context = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
export const timeout = 300000;

export async function run(t) {
  const start = Date.now();
  let log = [];
  for (;;) {
    log = await events(t.page);
    if (log.some((e) => e.event === 'LoadLevel' && e.level === 1)) break;
    expect(Date.now() - start < 240000, `level 2 never loaded; the event log:\n${JSON.stringify(log.slice(-12))}`);
    await t.page.waitForTimeout(500);
  }
  const won = log.findIndex((e) => e.event === 'LevelEnd' && e.level === 0);
  expect(won >= 0, 'level 2 loaded without level 1 won');
  // A win banks the coins of the people shot on the way (the page's frames take real time, so
  // the bot's flight, and whom it meets, differs from run to run; a win may shoot nobody). The
  // record with the win may reach IndexedDB a save before the one with the banked coins.
  const shot = log.slice(0, won).some((e) => e.event === 'Hit' && e.kind === 'Enemy');
  const banked = (r) => r.levelCompleteCount >= 1 && (!shot || r.coin > 0);
  try {
    await untilStored(t.page, 'velmorant-user', banked);
  } catch (error) {
    throw new Error(`the bot's win banked no coins: ${error.message}`);
  }
  await t.screenshot('bot-level-2.png');
}
