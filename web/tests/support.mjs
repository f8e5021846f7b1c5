// Shared pieces of the browser tests: the static server, the browser, waiting on the game's
// window.velmorant, and reading pixels of a PNG screenshot.
import { existsSync } from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

export { serve } from '../serve.mjs';

/// Debian's Chromium: the first chromium on PATH, else /usr/bin/chromium.
export function findChromium() {
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (dir && existsSync(candidate)) return candidate;
    }
  }
  return existsSync('/usr/bin/chromium') ? '/usr/bin/chromium' : null;
}

/// Flags that give headless Chromium a software WebGL and keep it off the network.
export const CHROMIUM_ARGS = [
  '--use-gl=swiftshader',
  '--enable-unsafe-swiftshader',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
];

/// Waits until window.velmorant.frames reaches `frames` (counted from now when `more`).
export async function waitForFrames(page, frames, { timeout = 60000, more = false } = {}) {
  const target = more ? (await state(page)).frames + frames : frames;
  await page.waitForFunction(
    (n) => window.velmorant && (window.velmorant.frames >= n || window.velmorant.error),
    target,
    { timeout, polling: 50 },
  );
  const now = await state(page);
  if (now.error) throw new Error(`the page stopped: ${now.error}`);
  return now;
}

/// The text of a file of the program's file system, or null.
export function readFile(page, path) {
  return page.evaluate((p) => {
    try {
      return window.Module.FS.readFile(p, { encoding: 'utf8' });
    } catch (e) {
      return null;
    }
  }, path);
}

/// Clicks the consent window's ACCEPT button (the centre of the button on a 540 x 960 page; a
/// click there before the window shows lands on the loading cover and does nothing) every
/// 250 ms until `done()` resolves true, for at most `timeout` ms.
export async function acceptConsentUntil(page, done, { timeout = 30000 } = {}) {
  const start = Date.now();
  while (!(await done())) {
    if (Date.now() - start > timeout) throw new Error('the game did not start after accepting consent');
    await page.mouse.click(270, 595);
    await page.waitForTimeout(250);
  }
}

/// A copy of window.velmorant.
export function state(page) {
  return page.evaluate(() => JSON.parse(JSON.stringify(window.velmorant ?? {})));
}

// A first start (an empty data folder) logs each save file it does not find yet as an error
// ("<path>が存在しません", by design); such messages for files in the data folder fail no case.
export function isFirstStartError(text) {
  return /^\[Error\] \/data\/[^/]+が存在しません$/.test(text);
}

export function expect(condition, message) {
  if (!condition) throw new Error(message);
}

/// Decodes an 8-bit, non-interlaced RGB or RGBA PNG (what Chromium's screenshots are) into
/// { width, height, pixel(x, y) -> [r, g, b, a] } with rows from the top.
export function decodePng(buffer) {
  const signature = '89504e470d0a1a0a';
  if (buffer.subarray(0, 8).toString('hex') !== signature) throw new Error('not a PNG');
  let offset = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('latin1', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const [depth, colour, , , interlace] = body.subarray(8, 13);
      if (depth !== 8 || interlace !== 0 || (colour !== 2 && colour !== 6)) {
        throw new Error(`unsupported PNG (depth ${depth}, colour type ${colour}, interlace ${interlace})`);
      }
      channels = colour === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    } else if (type === 'IEND') {
      break;
    }
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = pixels.subarray(y * stride, (y + 1) * stride);
    const up = y > 0 ? pixels.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? out[i - channels] : 0;
      const b = up[i];
      const c = i >= channels ? up[i - channels] : 0;
      let predictor = 0;
      if (filter === 1) predictor = a;
      else if (filter === 2) predictor = b;
      else if (filter === 3) predictor = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a);
        const pb = Math.abs(p - b);
        const pc = Math.abs(p - c);
        predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[i] = (line[i] + predictor) & 0xff;
    }
  }
  return {
    width,
    height,
    pixel(x, y) {
      const i = y * stride + x * channels;
      return [pixels[i], pixels[i + 1], pixels[i + 2], channels === 4 ? pixels[i + 3] : 255];
    },
  };
}

/// True when two RGB(A) colours differ by at most `tolerance` in every channel.
export function colourNear(actual, expected, tolerance = 3) {
  return expected.every((v, i) => Math.abs(actual[i] - v) <= tolerance);
}
