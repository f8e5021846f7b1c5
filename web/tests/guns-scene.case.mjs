// The guns check scene drawn by WebGL 2 in the page: four guns in four rows, each told apart by
// its own colour, and each colour in its own row only.
import { decodePng, expect, waitForFrames } from './support.mjs';

export const name = 'guns scene: pistol, shotgun, machine gun and launcher, each in its own colours';
export const query = '?scene=guns';

const COLOURS = [
  { row: 0, name: 'pistol orange', fewest: 250, test: (r, g, b) => r > 180 && g > 80 && g < 150 && b < 60 },
  { row: 1, name: 'shotgun wood', fewest: 400, test: (r, g, b) => r > 90 && r < 180 && g > 40 && g < 100 && b < 50 && r > g * 1.4 },
  { row: 2, name: 'machine gun olive', fewest: 800, test: (r, g, b) => g > r + 10 && g > b + 20 && g > 40 && g < 150 && r < 120 },
  { row: 3, name: 'launcher khaki', fewest: 600, test: (r, g, b) => r > 150 && g > 120 && b > 50 && b < 130 && r > b + 50 },
];

export async function run(t) {
  await waitForFrames(t.page, 30);
  const shot = await t.screenshot('guns-scene.png');
  const png = decodePng(shot.bytes);
  expect(png.width === 540 && png.height === 960, `screenshot is ${png.width}x${png.height}`);
  const band = png.height / 4;
  for (const colour of COLOURS)
    for (let row = 0; row < 4; row++) {
      let n = 0;
      for (let y = row * band; y < (row + 1) * band; y += 2)
        for (let x = 0; x < png.width; x += 2) {
          const [r, g, b] = png.pixel(x, y);
          if (colour.test(r, g, b)) n++;
        }
      if (row === colour.row) expect(n >= colour.fewest, `${colour.name}: only ${n} samples in row ${row}`);
      else expect(n <= colour.fewest / 5, `${colour.name} also in row ${row} (${n} samples)`);
    }
}
