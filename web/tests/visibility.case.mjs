// Hiding the page pauses the application and showing it resumes it (visibilitychange; the
// window's focus events never reach the game on the web).
import { expect, state, waitForFrames } from './support.mjs';

export const name = 'visibility: a hidden page pauses the game, a shown one resumes it';

function setHidden(page, hidden) {
  return page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => value });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (value ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

export async function run(t) {
  await waitForFrames(t.page, 5);
  expect((await state(t.page)).paused === false, 'paused before the page was hidden');
  await setHidden(t.page, true);
  expect((await state(t.page)).paused === true, 'not paused on a hidden page');
  await setHidden(t.page, false);
  expect((await state(t.page)).paused === false, 'still paused once the page is shown again');
  await waitForFrames(t.page, 5, { more: true });
}
