// The renderer's reference scene drawn by WebGL 2 in the page: the sky's top colour at the top
// of the canvas and the red cube on the road.
import { colourNear, decodePng, expect, waitForFrames } from './support.mjs';

export const name = 'reference scene: sky, road and a red cube drawn by WebGL 2';
export const query = '?scene=reference';

// The scene's sky top colour (0.30, 0.56, 0.92) in 8 bits.
const SKY_TOP = [77, 143, 235];

export async function run(t) {
  await waitForFrames(t.page, 30);
  const shot = await t.screenshot('reference-scene.png');
  const png = decodePng(shot.bytes);
  expect(png.width === 540 && png.height === 960, `screenshot is ${png.width}x${png.height}`);
  const top = png.pixel(270, 2);
  expect(colourNear(top, SKY_TOP, 6), `the top of the canvas is ${top.slice(0, 3)}, not the sky ${SKY_TOP}`);
  let red = 0;
  for (let y = 0; y < png.height; y += 2)
    for (let x = 0; x < png.width; x += 2) {
      const [r, g, b] = png.pixel(x, y);
      if (r > 150 && g < 90 && b < 90) red++;
    }
  // The cube covers about 120 x 120 pixels; sampling every other pixel sees a quarter.
  expect(red > 1500, `only ${red} sampled pixels are the cube's red`);
}
