// A download that fails ends on an error the player can read, never on a stale "loading" line:
// here the program (.wasm) is missing while its data is still arriving.
import { expect } from './support.mjs';

export const name = 'failed download: a missing wasm while the data still arrives ends on the error';

export async function run(t) {
  const page = await t.page.context().newPage();
  page.on('console', () => {});
  let releaseData;
  const dataHeld = new Promise((resolve) => (releaseData = resolve));
  await page.route('**/velmorant.wasm', (route) => route.fulfill({ status: 404, body: 'not found' }));
  await page.route('**/velmorant.data', async (route) => {
    await dataHeld;
    await route.continue();
  });
  await page.goto(t.url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.velmorant && window.velmorant.error, null, { timeout: 20000 });
  releaseData();
  // Let the data arrive and its progress reports run.
  await page.waitForTimeout(1500);
  const shown = await page.evaluate(() => ({
    message: document.getElementById('message').hidden ? null : document.getElementById('message').textContent,
    loading: !document.getElementById('loading').hidden,
    ready: window.velmorant.ready,
  }));
  expect(shown.message && /stopped/.test(shown.message), `no error on the page: ${JSON.stringify(shown)}`);
  expect(!shown.loading, 'the loading bar is still shown over the error');
  expect(!shown.ready, 'the game says it is ready without its program');
  await page.close();
}
