// A browser without WebGL 2 gets a message it can read on the page, not a blank screen, and
// the program is not even downloaded.
import { expect } from './support.mjs';

export const name = 'no WebGL 2: the page says so and loads nothing';

export async function run(t) {
  const requested = [];
  const page = await t.page.context().newPage();
  page.on('request', (request) => requested.push(new URL(request.url()).pathname));
  await page.addInitScript(() => {
    const original = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : original.call(this, kind, ...rest);
    };
  });
  await page.goto(t.url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.velmorant && window.velmorant.error, null, { timeout: 10000 });
  const shown = await page.evaluate(() => {
    const m = document.getElementById('message');
    return { visible: !m.hidden && m.getBoundingClientRect().height > 0, text: m.textContent, error: window.velmorant.error };
  });
  expect(shown.visible, 'no message is shown');
  expect(/WebGL 2/.test(shown.text), `the message does not name WebGL 2: "${shown.text}"`);
  expect(shown.error === 'no WebGL 2', `velmorant.error is "${shown.error}"`);
  expect(!requested.some((p) => /velmorant\.(js|wasm|data)$/.test(p)), `the program was downloaded: ${requested.join(', ')}`);
  await page.close();
}
