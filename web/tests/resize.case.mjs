// The canvas follows the window: a resized page gets a drawing buffer (and a Screen size) of
// its new size times the device pixel ratio. The game is portrait: a landscape window keeps a
// portrait play area (9:16) in the middle, with the page's own colour on both sides.
import path from 'node:path';

import { colourNear, decodePng, expect, waitForFrames } from './support.mjs';

export const name = 'resize: the canvas follows the window; a landscape window keeps a portrait play area';
export const context = { viewport: { width: 540, height: 960 }, deviceScaleFactor: 2 };

async function expectSize(t, width, height) {
  const v = await waitForFrames(t.page, 3, { more: true });
  const canvas = await t.page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { width: c.width, height: c.height, left: r.left, cssWidth: r.width };
  });
  expect(canvas.width === width && canvas.height === height,
    `canvas buffer ${canvas.width}x${canvas.height}, expected ${width}x${height}`);
  expect(v.width === width && v.height === height, `screen ${v.width}x${v.height}, expected ${width}x${height}`);
  return canvas;
}

export async function run(t) {
  await waitForFrames(t.page, 2);
  await expectSize(t, 1080, 1920);
  // A phone turned sideways, or a desktop window: 800 x 450 CSS pixels.
  await t.page.setViewportSize({ width: 800, height: 450 });
  const column = 450 * 9 / 16;
  const canvas = await expectSize(t, Math.round(column * 2), 900);
  expect(Math.abs(canvas.left - (800 - column) / 2) < 1, `play area starts at ${canvas.left}, not centred`);
  const shot = decodePng(await t.page.screenshot({ path: path.join(t.outDir, 'resize-landscape.png') }));
  const page = [0x1d, 0x2a, 0x38, 255];
  for (const x of [5, shot.width - 5]) {
    expect(colourNear(shot.pixel(x, shot.height / 2), page, 4), `the side at x=${x} is ${shot.pixel(x, shot.height / 2)}, not the page's colour`);
  }
}
