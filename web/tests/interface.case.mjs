// The interface in the page: a caption drawn with the TrueType fonts and a button that reacts
// to a click (green before, red after), checked by pixels.
import { colourNear, decodePng, expect, state, waitForFrames } from './support.mjs';

export const name = 'interface: caption and a button that turns red on a click';
export const query = '?scene=interface';

const IDLE = [38, 191, 77];
const CLICKED = [217, 38, 38];

function countCaption(png) {
  let yellow = 0;
  for (let y = 0; y < 300; y++)
    for (let x = 0; x < png.width; x++) {
      const [r, g, b] = png.pixel(x, y);
      if (r > 200 && g > 170 && b < 80) yellow++;
    }
  return yellow;
}

export async function run(t) {
  await waitForFrames(t.page, 30);
  const before = decodePng((await t.screenshot('interface-before.png')).bytes);
  const idle = before.pixel(200, 480);
  expect(colourNear(idle, IDLE, 8), `the button is ${idle.slice(0, 3)} before the click, not green ${IDLE}`);
  const caption = countCaption(before);
  expect(caption > 2000, `only ${caption} pixels of the yellow caption are drawn`);

  const presses = (await state(t.page)).pointer.presses;
  await t.page.mouse.click(270, 480);
  await waitForFrames(t.page, 10, { more: true });
  expect((await state(t.page)).pointer.presses === presses + 1, 'the click did not arrive as one press');
  const after = decodePng((await t.screenshot('interface-after.png')).bytes);
  const clicked = after.pixel(200, 480);
  expect(colourNear(clicked, CLICKED, 8), `the button is ${clicked.slice(0, 3)} after the click, not red ${CLICKED}`);
}
