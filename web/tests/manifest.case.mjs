// The page can be added to a phone's home screen: its web app manifest is read by the browser
// without errors (name, portrait, full screen, the page's theme colour, icons of the sizes
// phones ask for), every icon it names downloads as a PNG of its stated size, and the browser
// finds nothing that keeps it from offering the install once the service worker runs.
import { untilOffline } from './offline.case.mjs';
import { decodePng, expect, waitForFrames } from './support.mjs';

export const name = 'manifest: read without errors, its icons fetched at their sizes, the page installable';
export const context = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

export async function run(t) {
  const { page } = t;
  await waitForFrames(page, 5);
  await untilOffline(page, 'ready');
  const cdp = await page.context().newCDPSession(page);
  const read = await cdp.send('Page.getAppManifest');
  expect(read.errors.length === 0, `manifest errors: ${JSON.stringify(read.errors)}`);
  const manifest = JSON.parse(read.data);
  expect(manifest.name === 'Velmorant', `name "${manifest.name}"`);
  expect(manifest.orientation === 'portrait', `orientation "${manifest.orientation}"`);
  expect(manifest.display === 'fullscreen', `display "${manifest.display}"`);
  const theme = await page.evaluate(() => document.querySelector('meta[name="theme-color"]').content);
  expect(manifest.theme_color === theme, `theme colour ${manifest.theme_color}, the page's ${theme}`);

  const sizes = new Set();
  for (const icon of manifest.icons) {
    const url = new URL(icon.src, read.url).href;
    const response = await page.request.get(url);
    expect(response.ok(), `icon ${icon.src}: HTTP ${response.status()}`);
    const png = decodePng(await response.body());
    expect(icon.sizes === `${png.width}x${png.height}`, `icon ${icon.src} says ${icon.sizes}, is ${png.width}x${png.height}`);
    sizes.add(`${icon.sizes} ${icon.purpose ?? 'any'}`);
  }
  for (const wanted of ['192x192 any', '512x512 any', '512x512 maskable'])
    expect(sizes.has(wanted), `no ${wanted} icon among ${[...sizes].join(', ')}`);

  // A test's browser context is a private window, which never installs anything: that one
  // reason is the browser's, every other would be the page's.
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  const reasons = installabilityErrors.filter((e) => e.errorId !== 'in-incognito');
  expect(reasons.length === 0, `not installable: ${JSON.stringify(reasons)}`);
}
