// A generated course drawn by WebGL 2 in the page: the sea around it, and road segments in the
// two alternating colours, cream and grey.
import { decodePng, expect, waitForFrames } from './support.mjs';

export const name = 'level scene: a generated course over the sea, with cream and grey segments';
export const query = '?scene=level&seed=5';

export async function run(t) {
  await waitForFrames(t.page, 30);
  const shot = await t.screenshot('level-scene.png');
  const png = decodePng(shot.bytes);
  expect(png.width === 540 && png.height === 960, `screenshot is ${png.width}x${png.height}`);
  let sea = 0, road = 0, grey = 0;
  for (let y = 0; y < png.height; y += 2)
    for (let x = 0; x < png.width; x += 2) {
      const [r, g, b] = png.pixel(x, y);
      if (r < 90 && g > 90 && g < 180 && b > 190) sea++;
      if (r > 225 && g > 215 && b > 190 && b < r - 8) road++;
      if (r > 140 && r < 190 && g > 145 && g < 195 && b > 150 && b < 205 && b - r < 30) grey++;
    }
  // The same course as the desktop window test: about 61,000 sea, 9,000 cream and 3,000 grey samples.
  expect(sea > 20000, `only ${sea} sampled pixels are sea`);
  expect(road > 2000, `only ${road} sampled pixels are cream road`);
  expect(grey > 1000, `only ${grey} sampled pixels are grey road`);
}
