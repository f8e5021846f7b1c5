// Draws the web build's icons from the game's own art: the pistol as the "guns" check scene
// renders it, cut out of a screenshot of the web build in headless Chromium and scaled to the
// sizes phones ask for, on a flat sky. Writes web/icon-192.png, web/icon-512.png (the manifest's icons),
// web/icon-maskable-512.png (the pistol inside the safe circle of a maskable icon) and
// web/icon-180.png (the home-screen icon of iOS), each recompressed without loss by advpng
// (advancecomp) to about half the browser's bytes. Run it after the guns change, and commit the
// pictures.
//   node tools/make-icons.mjs BUILD_DIR      (a web build, e.g. build/web; make web-build first)
import { execFileSync } from 'node:child_process';
import { statSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { CHROMIUM_ARGS, findChromium, serve, waitForFrames } from '../web/tests/support.mjs';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const [buildArg] = process.argv.slice(2);
if (!buildArg) {
  console.error('usage: node tools/make-icons.mjs BUILD_DIR');
  process.exit(2);
}
// The pistol in the guns scene on a 540 x 960 page (CSS pixels): its centre, the side of a
// square around it, and a larger square for the maskable icon, whose outer fifth may be cut.
const PISTOL = { x: 262, y: 92 };
const ICONS = [
  { file: 'icon-512.png', size: 512, side: 180 },
  { file: 'icon-192.png', size: 192, side: 180 },
  { file: 'icon-180.png', size: 180, side: 180 },
  { file: 'icon-maskable-512.png', size: 512, side: 250 },
];

const server = await serve([path.join(path.resolve(buildArg), 'app'), path.resolve(buildArg)]);
const browser = await chromium.launch({ executablePath: findChromium(), headless: true, args: CHROMIUM_ARGS });
try {
  const page = await browser.newPage({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 3 });
  await page.goto(`${server.url}index.html?scene=guns`);
  await waitForFrames(page, 90);
  for (const icon of ICONS) {
    const clip = { x: PISTOL.x - icon.side / 2, y: PISTOL.y - icon.side / 2, width: icon.side, height: icon.side };
    const shot = await page.screenshot({ clip, scale: 'device' });
    const scaled = await page.evaluate(
      async ({ png, size }) => {
        const picture = await createImageBitmap(new Blob([new Uint8Array(png)], { type: 'image/png' }));
        const canvas = document.createElement('canvas');
        canvas.width = canvas.height = size;
        const context = canvas.getContext('2d');
        context.imageSmoothingQuality = 'high';
        context.drawImage(picture, 0, 0, size, size);
        // The sky behind the gun becomes one flat colour (its colour at the top left): the
        // gradient would weigh more than the gun.
        const image = context.getImageData(0, 0, size, size);
        const px = image.data;
        const sky = [px[0], px[1], px[2]];
        for (let i = 0; i < px.length; i += 4) {
          const [r, g, b] = [px[i], px[i + 1], px[i + 2]];
          if (b > 200 && b - r > 50 && b - g > 15 && Math.abs(r - sky[0]) < 60) {
            px[i] = sky[0];
            px[i + 1] = sky[1];
            px[i + 2] = sky[2];
          }
        }
        context.putImageData(image, 0, 0);
        const blob = await new Promise((done) => canvas.toBlob(done, 'image/png'));
        return Array.from(new Uint8Array(await blob.arrayBuffer()));
      },
      { png: Array.from(shot), size: icon.size },
    );
    const file = path.join(ROOT, 'web', icon.file);
    writeFileSync(file, Buffer.from(scaled));
    try {
      execFileSync('advpng', ['-z', '-4', '-q', file]);
    } catch {
      console.warn(`make-icons: advpng (advancecomp) did not recompress web/${icon.file}; it stays as drawn`);
    }
    console.log(`web/${icon.file}: ${icon.size} x ${icon.size}, ${statSync(file).size} bytes`);
  }
} finally {
  await browser.close();
  await server.close();
}
