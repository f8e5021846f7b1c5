// The in-game interface in the page (?scene=screens) at a phone's 390 x 844 viewport, before
// its gun menu opens: the current level's number in its gold circle at the top left of the
// progress bar, the gun menu button's white card at the right edge, inside the safe margins.
import { colourNear, decodePng, expect, waitForFrames } from './support.mjs';

export const name = 'screens scene: the level circles and the gun menu button on a phone viewport';
export const query = '?scene=screens';
export const context = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 1 };

export async function run(t) {
  await waitForFrames(t.page, 40);
  const png = decodePng((await t.screenshot('screens-scene.png')).bytes);
  expect(png.width === 390 && png.height === 844, `screenshot is ${png.width}x${png.height}`);
  // The canvas matches the 1080-pixel reference width: 390 / 1080 of a reference pixel each.
  const s = 390 / 1080;
  // The current level's circle: centre 55 from the bar's left end (240), 175 from the top; a
  // point 35 left of its centre misses the number.
  const circle = png.pixel(Math.round(260 * s), Math.round(175 * s));
  const gold = [255, 204, 41, 255];
  // The button's card in the bottom right corner: 812 to 1032 across, its middle 398 above the
  // bottom (above a banner's band); a point left of its icon.
  const button = png.pixel(Math.round(826 * s), Math.round(844 - 398 * s));
  const white = [255, 255, 255, 255];
  expect(colourNear(circle, gold, 12), `the current level's circle is ${circle}, not gold`);
  expect(colourNear(button, white, 12), `the gun menu button is ${button}, not white`);
}
