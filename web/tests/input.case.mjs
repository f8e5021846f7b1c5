// Touches and the mouse make one pointer: a tap is one press (the browser's emulated mouse
// events after it are not a second one), a click is one press, and positions are drawing
// buffer pixels from the bottom left.
import { expect, state, waitForFrames } from './support.mjs';

export const name = 'input: one tap is one press, one click is one press, pixel positions';
export const context = { viewport: { width: 540, height: 960 }, deviceScaleFactor: 2, hasTouch: true };

async function settle(t) {
  await waitForFrames(t.page, 6, { more: true });
  return (await state(t.page)).pointer;
}

export async function run(t) {
  await waitForFrames(t.page, 5);
  let pointer = await settle(t);
  expect(pointer.presses === 0, `presses before any input: ${pointer.presses}`);

  await t.page.touchscreen.tap(100, 200);
  pointer = await settle(t);
  expect(pointer.presses === 1, `a tap gave ${pointer.presses} presses`);
  expect(!pointer.held, 'the pointer is still held after the tap');
  expect(pointer.x === 200 && pointer.y === 1920 - 400, `the tap landed at ${pointer.x},${pointer.y}, not 200,1520`);

  // A real mouse right after the tap, away from where the finger lifted, counts.
  await t.page.waitForTimeout(100);
  await t.page.mouse.click(300, 400);
  pointer = await settle(t);
  expect(pointer.presses === 2, `a click after the tap gave ${pointer.presses - 1} presses`);
  expect(pointer.x === 600 && pointer.y === 1920 - 800, `the click landed at ${pointer.x},${pointer.y}, not 600,1120`);

  await t.page.mouse.move(50, 60);
  await t.page.mouse.down();
  pointer = await settle(t);
  expect(pointer.held && pointer.presses === 3, `a held button: held ${pointer.held}, presses ${pointer.presses}`);
  await t.page.mouse.up();
  pointer = await settle(t);
  expect(!pointer.held && pointer.presses === 3, `after the release: held ${pointer.held}, presses ${pointer.presses}`);
}
