// A build that is not a development build and has no keys runs without ads: the ad check finds
// nothing to show, and nothing red is drawn.
import { colourNear, decodePng, expect } from './support.mjs';

export const name = 'ads: without keys and outside development there are no ads';
export const query = '?scene=ads&identifier=com.velmorant.game';
export const expectedErrors = [/MaxSdkWrapper: key is empty\./];
export const allowedErrors = [/AdManager\.ShowInterstitial: /];

const CLEAR = [120, 186, 242];

export async function run(t) {
  const lines = [];
  t.page.on('console', (message) => lines.push(message.text()));
  const done = () => lines.some((l) => l.includes('AdCheck: no interstitial loads in this build; done'));
  const started = Date.now();
  while (!done() && Date.now() - started < 60000) await t.page.waitForTimeout(200);
  expect(done(), `the ad check did not end without ads: ${lines.filter((l) => l.includes('AdCheck')).join(' | ')}`);
  expect(!lines.some((l) => l.includes('Dummy')), 'the simulated ad service ran');
  const png = decodePng((await t.screenshot('ads-without-keys.png')).bytes);
  for (const [x, y] of [[270, 480], [270, 935]]) {
    const got = png.pixel(x, y);
    expect(colourNear(got, CLEAR, 12), `pixel ${x},${y} is ${got.slice(0, 3)}, not the clear colour ${CLEAR}`);
  }
}
