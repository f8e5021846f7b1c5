// The page's address is the command line: ?frames=N stops the loop after N frames.
import { expect, state, waitForFrames } from './support.mjs';

export const name = 'flags: ?frames=30 runs exactly 30 frames';
export const query = '?frames=30&seed=5';

export async function run(t) {
  await waitForFrames(t.page, 30);
  await t.page.waitForTimeout(500);
  const v = await state(t.page);
  expect(v.frames === 30, `the loop ran ${v.frames} frames`);
}
