// The simulated ads of a development build (?scene=ads): the check shows the banner and
// interstitials and stops its loop one second into the second interstitial, so the page shows
// the interstitial over the middle and the banner along the bottom, red at half opacity over
// the clear colour.
import { colourNear, decodePng, expect } from './support.mjs';

export const name = 'ads: the simulated interstitial and banner of a development build';
export const query = '?scene=ads&seed=7';
// Simulated failures (a display that fails one time in five) are reported as errors.
export const allowedErrors = [/AdManager: /, /AdManager\.Show\w+: /, /MaxSdkWrapperDummy\./];

const AD = [187, 93, 121];
const CLEAR = [120, 186, 242];

export async function run(t) {
  const lines = [];
  t.page.on('console', (message) => lines.push(message.text()));
  const done = () => lines.some((l) => l.includes('AdCheck: done'));
  const started = Date.now();
  while (!done() && Date.now() - started < 90000) await t.page.waitForTimeout(200);
  expect(done(), `the ad check did not finish: ${lines.filter((l) => l.includes('AdCheck')).join(' | ')}`);
  expect(lines.some((l) => /AdCheck: interstitial closed after 2\.\d+ s, watched/.test(l)),
    'no interstitial closed after its 2 s');
  await t.page.waitForTimeout(300);
  const png = decodePng((await t.screenshot('ads.png')).bytes);
  for (const [x, y] of [[270, 480], [100, 200], [270, 935], [10, 935]]) {
    const got = png.pixel(x, y);
    expect(colourNear(got, AD, 12), `pixel ${x},${y} is ${got.slice(0, 3)}, not the half-opacity red ${AD}`);
  }
  for (const [x, y] of [[270, 40], [20, 480], [520, 480]]) {
    const got = png.pixel(x, y);
    expect(colourNear(got, CLEAR, 12), `pixel ${x},${y} is ${got.slice(0, 3)}, not the clear colour ${CLEAR}`);
  }
}
