// The portal package (tools/package-web.mjs) of the release build, unpacked into a sub-folder
// of a host and shown in a sandboxed iframe (allow-scripts allow-same-origin) of another page,
// as game portals do: level 1 is played to a win with touch taps, a reload finds level 2 and
// the banked coins, and after that a reload with the network gone plays too. No request ever
// leaves 127.0.0.1.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { acceptConsent, coinsNow, EVENT_LOG, SIMULATED_AD_ERRORS, playToWin, untilEvent, untilNextLevel, untilStored } from './play.mjs';
import { expect, serve, state, waitForFrames } from './support.mjs';

const tools = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../tools');
const { packageFiles, zip } = await import(path.join(tools, 'package-web.mjs'));

export const name = 'package: the release zip in a sub-folder and a sandboxed iframe plays level 1, keeps the save, plays offline';
export const context = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
export const timeout = 300000;
// A release build without mediation keys says so and finds no advertisement to show.
export const allowedErrors = [...SIMULATED_AD_ERRORS, /MaxSdkWrapper: key is empty\./];

const FOLDER = 'games/velmorant/';
const PORTAL = `<!doctype html>
<html><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>A portal</title><style>html, body { margin: 0; height: 100%; background: #333; } iframe { border: 0; width: 100%; height: 100%; display: block; }</style></head>
<body><iframe sandbox="allow-scripts allow-same-origin" src="${FOLDER}index.html?seed=5&log-events=${EVENT_LOG}"></iframe></body></html>
`;

// What the helpers of play.mjs need of a page, for the game's frame inside the portal page.
function inFrame(page) {
  const frame = page.frames().find((f) => f.url().includes(`/${FOLDER}`));
  expect(frame, `no frame of ${FOLDER} in the portal page`);
  return {
    evaluate: (fn, arg) => frame.evaluate(fn, arg),
    waitForFunction: (fn, arg, options) => frame.waitForFunction(fn, arg, options),
    locator: (selector) => frame.locator(selector),
    waitForTimeout: (ms) => page.waitForTimeout(ms),
    touchscreen: page.touchscreen,
    mouse: page.mouse,
  };
}

export async function run(t) {
  const release = path.join(t.buildDir, '..', 'web-release', 'app');
  expect(existsSync(path.join(release, 'velmorant.wasm')), `no release web build in ${release} (make web-release-build)`);
  const work = mkdtempSync(path.join(os.tmpdir(), 'velmorant-package-'));
  const { page } = t;
  const context = page.context();
  const requested = [];
  context.on('request', (request) => requested.push(request.url()));
  let server = null;
  try {
    const archive = path.join(work, 'velmorant.zip');
    const names = packageFiles(release);
    writeFileSync(archive, zip(names.map((n) => [n, readFileSync(path.join(release, n))])));
    const site = path.join(work, 'site');
    mkdirSync(path.join(site, FOLDER), { recursive: true });
    execFileSync('python3', ['-m', 'zipfile', '-e', archive, path.join(site, FOLDER)]);
    server = await serve([site]);
    // The portal's own page comes from the portal (here: from the case, network or not).
    await context.route('**/portal.html', (route) => route.fulfill({ contentType: 'text/html', body: PORTAL }));
    await waitForFrames(page, 1); // the runner's first page, whose downloads a navigation would cut

    await page.goto(`${server.url}portal.html`, { waitUntil: 'load' });
    let game = inFrame(page);
    await waitForFrames(game, 10);
    const first = await acceptConsent(game);
    expect(first.level === 0, `a first start loads level ${first.level + 1}`);
    await playToWin(game, 0);
    await untilNextLevel(game, 0);
    const saved = await untilStored(game, 'velmorant-user', (r) => r.levelCompleteCount === 1);
    await game.waitForFunction(() => window.velmorant.offline === 'ready', null, { timeout: 30000 });
    await page.screenshot({ path: path.join(t.outDir, 'package-portal.png') });

    await page.reload({ waitUntil: 'load' });
    game = inFrame(page);
    await waitForFrames(game, 5);
    const load = await untilEvent(game, (e) => e.event === 'LoadLevel', { what: 'level load after the reload' });
    expect(load.level === 1, `after the reload level ${load.level + 1} loads, not level 2`);
    await waitForFrames(game, 10, { more: true });
    expect((await coinsNow(game)) === saved.coin, `after the reload the coins are not the ${saved.coin} saved`);

    await context.setOffline(true);
    try {
      await page.reload({ waitUntil: 'load' });
      game = inFrame(page);
      const v = await waitForFrames(game, 30);
      expect(v.storage === 'indexeddb', `offline the saves are in "${v.storage}"`);
      const again = await untilEvent(game, (e) => e.event === 'LoadLevel', { what: 'level load offline' });
      expect(again.level === 1, `offline level ${again.level + 1} loads, not level 2`);
      expect((await state(game)).build, 'offline the page names no build');
    } finally {
      await context.setOffline(false);
    }
    const away = requested.filter((url) => !/^(data:|blob:)/.test(url) && new URL(url).hostname !== '127.0.0.1');
    expect(away.length === 0, `requests left 127.0.0.1: ${away.join(', ')}`);
    expect(requested.some((url) => url.includes(`/${FOLDER}velmorant.wasm`)), 'the program was never asked for from the sub-folder');
  } finally {
    await context.unrouteAll({ behavior: 'ignoreErrors' });
    if (server) await server.close();
    rmSync(work, { recursive: true, force: true });
  }
}
