// Sound in the browser: no audio context before the player's first gesture (browsers refuse one
// and warn), one made at the first click, suspended while the page is hidden and running again
// when it is shown (the game's sound switch has its own case, mute.case.mjs).
// Playwright's own evaluate counts as a user gesture, so the checks go through the DevTools
// protocol's Runtime.evaluate, which does not.
import { expect, waitForFrames } from './support.mjs';

export const name = 'audio: a context only after the first gesture, suspended while hidden';
export const query = '?play-sounds';

async function probe(cdp, expression) {
  const { result, exceptionDetails } = await cdp.send('Runtime.evaluate', {
    expression,
    returnByValue: true,
    userGesture: false,
  });
  if (exceptionDetails) throw new Error(`probe failed: ${exceptionDetails.text}`);
  return result.value;
}

const CONTEXTS = `(() => {
  const list = typeof AL !== 'undefined' && AL.contexts ? Object.values(AL.contexts).filter(Boolean) : [];
  return list.map((c) => c.audioCtx ? c.audioCtx.state : 'none');
})()`;

function setHidden(cdp, hidden) {
  return probe(cdp, `(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => ${hidden} });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => '${hidden ? 'hidden' : 'visible'}' });
    document.dispatchEvent(new Event('visibilitychange'));
    return true;
  })()`);
}

export async function run(t) {
  const cdp = await t.page.context().newCDPSession(t.page);
  await waitForFrames(t.page, 30);
  expect((await probe(cdp, CONTEXTS)).length === 0, 'an audio context exists before any gesture');

  await t.page.mouse.click(270, 480);
  await waitForFrames(t.page, 5, { more: true });
  let states = await probe(cdp, CONTEXTS);
  expect(states.length === 1, `after the first click: ${states.length} audio contexts`);
  expect(states[0] === 'running', `after the first click the context is ${states[0]}`);

  await setHidden(cdp, true);
  await t.page.waitForTimeout(300);
  states = await probe(cdp, CONTEXTS);
  expect(states[0] === 'suspended', `while hidden the context is ${states[0]}`);
  await setHidden(cdp, false);
  await t.page.waitForTimeout(300);
  states = await probe(cdp, CONTEXTS);
  expect(states[0] === 'running', `shown again, the context is ${states[0]}`);
}
