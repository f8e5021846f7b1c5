// The reward overlay's launcher in the page: four buttons along the top; a click on "Coin"
// plays the coin presentation, which after its 1 s appear shows the gold coin in the middle
// and the green claim button low down over the dark backdrop.
import { colourNear, decodePng, expect, waitForFrames } from './support.mjs';

export const name = 'reward scene: the launcher plays the coin presentation';
export const query = '?scene=reward&seed=3';

const CLAIM = [51, 191, 82];
const BACKDROP = [5, 8, 20];

export async function run(t) {
  await waitForFrames(t.page, 20);
  const before = decodePng((await t.screenshot('reward-launcher.png')).bytes);
  const bar = before.pixel(290, 52);
  expect(bar[2] > bar[0] && bar[0] < 90, `the launcher's "Coin" button is ${bar.slice(0, 3)}, not dark blue`);

  await t.page.mouse.click(337, 32);
  await waitForFrames(t.page, 100, { more: true });
  const shot = decodePng((await t.screenshot('reward-coin.png')).bytes);
  const coin = shot.pixel(270, 420);
  expect(coin[0] > 190 && coin[1] > 120 && coin[2] < 130, `the middle of the coin is ${coin.slice(0, 3)}, not gold`);
  const claim = shot.pixel(270, 795);
  expect(colourNear(claim, CLAIM, 12), `the claim button is ${claim.slice(0, 3)}, not green ${CLAIM}`);
  const backdrop = shot.pixel(20, 900);
  expect(colourNear(backdrop, BACKDROP, 12), `the backdrop is ${backdrop.slice(0, 3)}, not ${BACKDROP}`);
}
