// The enemies' check scene drawn by WebGL 2 in the page: the four living people in their warm
// tints, and the fallen one's light grey ragdoll lying on the road in front.
import { decodePng, expect, waitForFrames } from './support.mjs';

export const name = 'enemies scene: four people standing and one fallen ragdoll';
export const query = '?scene=enemies';

export async function run(t) {
  // The shot falls 0.3 s after the start; the ragdoll has landed well before 150 frames.
  await waitForFrames(t.page, 150);
  const shot = await t.screenshot('enemies-scene.png');
  const png = decodePng(shot.bytes);
  expect(png.width === 540 && png.height === 960, `screenshot is ${png.width}x${png.height}`);
  let warm = 0;
  let light = 0;
  for (let y = 0; y < png.height; y += 2)
    for (let x = 0; x < png.width; x += 2) {
      const [r, g, b] = png.pixel(x, y);
      if (r > 150 && b < 90) warm++;
      // Away from the road's white curbs, in the lower half where the ragdoll lies.
      if (y > png.height / 2 && x > png.width / 9 && x < png.width - png.width / 9 &&
          Math.min(r, g, b) > 175 && Math.max(r, g, b) - Math.min(r, g, b) < 40)
        light++;
    }
  expect(warm > 800, `only ${warm} sampled pixels are the people's tints`);
  expect(light > 600, `only ${light} sampled pixels are the ragdoll's grey`);
}
