// The sky on a phone (390 x 844): low-polygon clouds above the horizon and behind the course in
// the first level's own colours; level 11 and level 21 (set by the console's "l" command) each
// in the next palette of the table, sky and clouds alike; and the hand cursor of videos
// (?hand-cursor), a white glove at the place of the last touch. Screenshots: sky-level1.png,
// sky-level11.png, sky-level21.png, hand-cursor.png.
import { acceptConsent, events, screen, SIMULATED_AD_ERRORS } from './play.mjs';
import { decodePng, expect, waitForFrames } from './support.mjs';

export const name = 'sky: clouds behind the course, a new palette every ten levels, the hand cursor at a touch';
export const query = '?seed=5&log-events=/data/events.jsonl&hand-cursor';
export const allowedErrors = SIMULATED_AD_ERRORS;
export const context = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 1 };

// Where the interface stands over the sky (fractions of the canvas: left, top, right, bottom):
// the sound switch, the console's tab, the level progress and the coin counter.
const INTERFACE = [
  [0, 0, 0.22, 0.23],
  [0.2, 0.04, 0.8, 0.13],
  [0.6, 0.12, 1, 0.21],
];

// The sky's colour at the top, and how many sampled pixels above the horizon are not the sky
// of their row (clouds): redder than the row's middle colour by far.
function sky(png) {
  const top = [];
  for (let x = 0; x < png.width; x += 4) top.push(png.pixel(x, 1));
  top.sort((a, b) => a[0] + a[1] + a[2] - (b[0] + b[1] + b[2]));
  let clouds = 0;
  for (let y = Math.round(png.height * 0.02); y < png.height * 0.33; y += 2) {
    const row = [];
    for (let x = 0; x < png.width; x += 2) row.push(png.pixel(x, y)[0]);
    const middle = [...row].sort((a, b) => a - b)[row.length >> 1];
    row.forEach((r, i) => {
      const fx = (i * 2) / png.width, fy = y / png.height;
      if (INTERFACE.some(([l, t, rr, b]) => fx >= l && fx < rr && fy >= t && fy < b)) return;
      if (r > middle + 45) clouds++;
    });
  }
  return { top: top[top.length >> 1], clouds };
}

const near = (c, expected, tolerance = 14) => expected.every((v, i) => Math.abs(c[i] - v * 255) <= tolerance);

async function typeLine(t, line) {
  const box = (await screen(t.page)).box;
  const s = Math.sqrt((box.width / 1080) * (box.height / 1920));
  await t.page.mouse.click(box.x + 106 * s, box.y + 355 * s); // the CMD tab
  await waitForFrames(t.page, 5, { more: true });
  const field = t.page.locator('textarea');
  expect((await field.count()) === 1, 'the tab opened no text area');
  await field.focus();
  await t.page.keyboard.type(line);
  await t.page.keyboard.press('Enter');
}

async function level(t, number) {
  await typeLine(t, `l ${number}`);
  const start = Date.now();
  while (!(await events(t.page)).some((e) => e.event === 'LoadLevel' && e.level === number - 1)) {
    expect(Date.now() - start < 20000, `level ${number} did not load`);
    await t.page.waitForTimeout(100);
  }
  await t.page.keyboard.press('Escape'); // the field goes, the game stays
  await waitForFrames(t.page, 30, { more: true });
}

export async function run(t) {
  await waitForFrames(t.page, 10);
  await acceptConsent(t.page);
  await waitForFrames(t.page, 40, { more: true });

  // The palettes of assets/Settings/Palettes.json: sky tops of levels 1, 11 and 21.
  const palettes = [
    { number: 1, top: [0.3, 0.56, 0.92] },
    { number: 11, top: [0.16, 0.6, 0.82] },
    { number: 21, top: [0.42, 0.36, 0.76] },
  ];
  for (const p of palettes) {
    if (p.number > 1) await level(t, p.number);
    const shot = decodePng((await t.screenshot(`sky-level${p.number}.png`)).bytes);
    const seen = sky(shot);
    expect(near(seen.top, p.top), `level ${p.number}: the sky's top is ${seen.top.slice(0, 3)}, not the palette's ${p.top.map((v) => Math.round(v * 255))}`);
    expect(seen.clouds > 150, `level ${p.number}: only ${seen.clouds} sampled pixels of clouds over the horizon`);
  }

  // The hand cursor: nothing white where the finger goes, then a glove there after a tap.
  const box = (await screen(t.page)).box;
  const at = { x: box.x + box.width * 0.5, y: box.y + box.height * 0.42 };
  const white = (png) => {
    let n = 0;
    // The glove hangs below its fingertip, which is a little above the point when lifted.
    for (let y = Math.round(at.y - box.y - 20); y < at.y - box.y + 90; y++)
      for (let x = Math.round(at.x - box.x - 45); x < at.x - box.x + 45; x++) {
        const [r, g, b] = png.pixel(x, y);
        if (r >= 250 && g >= 250 && b >= 250) n++;
      }
    return n;
  };
  const before = white(decodePng((await t.screenshot('hand-cursor-before.png')).bytes));
  await t.page.mouse.click(at.x, at.y);
  await waitForFrames(t.page, 20, { more: true });
  const after = white(decodePng((await t.screenshot('hand-cursor.png')).bytes));
  expect(after > 800 && after > before * 4, `white glove pixels at the tap: ${before} before, ${after} after`);
}
