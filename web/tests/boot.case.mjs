// The web build starts: IndexedDB loaded, at least 60 frames, a canvas filling the page and
// showing the game's loading screen (its dark cover, or the cover dimmed behind the consent
// window), no console errors.
import { colourNear, decodePng, expect, state, waitForFrames } from './support.mjs';

export const name = 'boot: 60 frames on a full-page WebGL 2 canvas, no console error';

// The loading screen's cover in 8-bit sRGB, and the same behind the consent window's backdrop.
const COVER = [13, 18, 33];
const DIMMED = [5, 7, 13];

export async function run(t) {
  const v = await waitForFrames(t.page, 60);
  expect(v.ready === true, 'window.velmorant.ready is not true after the first frames');
  expect(v.storage === 'indexeddb', `saves are not on IndexedDB (storage: ${v.storage})`);
  const canvas = await t.page.evaluate(() => {
    const c = document.getElementById('canvas');
    const gl = c.getContext('webgl2');
    return { width: c.width, height: c.height, webgl2: !!gl, innerWidth, innerHeight };
  });
  expect(canvas.webgl2, 'the canvas has no WebGL 2 context');
  expect(canvas.width === canvas.innerWidth && canvas.height === canvas.innerHeight,
    `canvas ${canvas.width}x${canvas.height} does not fill the ${canvas.innerWidth}x${canvas.innerHeight} page`);
  expect(v.width === canvas.width && v.height === canvas.height,
    `the program's screen is ${v.width}x${v.height}, the canvas ${canvas.width}x${canvas.height}`);

  const shot = await t.screenshot('boot.png');
  const png = decodePng(shot.bytes);
  expect(png.width === 540 && png.height === 960, `screenshot is ${png.width}x${png.height}`);
  for (const [x, y] of [[5, 5], [534, 954], [5, 954]]) {
    const got = png.pixel(x, y);
    expect(colourNear(got, COVER) || colourNear(got, DIMMED),
      `pixel ${x},${y} is ${got.slice(0, 3)}, not the loading cover ${COVER} (or ${DIMMED} dimmed)`);
  }
  const later = await waitForFrames(t.page, 10, { more: true });
  expect(later.frames > v.frames, 'frames stopped counting');
  const after = await state(t.page);
  expect(after.paused === false, 'the game is paused on a visible page');
}
