// The canvas follows the window: a resized page gets a drawing buffer (and a Screen size) of
// its new size times the device pixel ratio.
import { expect, waitForFrames } from './support.mjs';

export const name = 'resize: the canvas and the screen size follow the window';
export const context = { viewport: { width: 540, height: 960 }, deviceScaleFactor: 2 };

async function expectSize(t, width, height) {
  const v = await waitForFrames(t.page, 3, { more: true });
  const canvas = await t.page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { width: c.width, height: c.height };
  });
  expect(canvas.width === width && canvas.height === height,
    `canvas buffer ${canvas.width}x${canvas.height}, expected ${width}x${height}`);
  expect(v.width === width && v.height === height, `screen ${v.width}x${v.height}, expected ${width}x${height}`);
}

export async function run(t) {
  await waitForFrames(t.page, 2);
  await expectSize(t, 1080, 1920);
  await t.page.setViewportSize({ width: 800, height: 450 });
  await expectSize(t, 1600, 900);
}
