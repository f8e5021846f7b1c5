// A touch that the system cancels (a gesture of the browser or the phone takes it over) clicks
// nothing: the button under it stays as it was. A tap on it afterwards still clicks.
import { colourNear, decodePng, expect, waitForFrames } from './support.mjs';

export const name = 'touch cancel: a cancelled touch on a button clicks nothing, a tap then does';
export const query = '?scene=interface';
export const context = { viewport: { width: 540, height: 960 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true };

const IDLE = [38, 191, 77];
const CLICKED = [217, 38, 38];

async function buttonColour(t, file) {
  await waitForFrames(t.page, 10, { more: true });
  return decodePng((await t.screenshot(file)).bytes).pixel(200, 480);
}

export async function run(t) {
  await waitForFrames(t.page, 30);
  const cdp = await t.page.context().newCDPSession(t.page);
  const point = [{ x: 270, y: 480, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
  await waitForFrames(t.page, 3, { more: true });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchCancel', touchPoints: [] });
  const cancelled = await buttonColour(t, 'touch-cancel.png');
  expect(colourNear(cancelled, IDLE, 8), `after a cancelled touch the button is ${cancelled.slice(0, 3)}, not green`);

  await t.page.touchscreen.tap(270, 480);
  const tapped = await buttonColour(t, 'touch-tap.png');
  expect(colourNear(tapped, CLICKED, 8), `after a tap the button is ${tapped.slice(0, 3)}, not red`);
}
