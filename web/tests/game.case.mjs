// The default page starts the game: the loading screen, the consent window (a development
// build's simulated ad service says consent applies), then level 1 under the sky, over the sea,
// with its caption; taps fly the gun. The game's event log (?log-events) tells what happened.
import { acceptConsentUntil, decodePng, expect, readFile, waitForFrames } from './support.mjs';

export const name = 'game: loading screen, consent, then level 1 played by taps';
export const query = '?seed=5&log-events=/data/events.jsonl';

const events = async (page) =>
  ((await readFile(page, '/data/events.jsonl')) ?? '')
    .split('\n')
    .filter(Boolean)
    .map((line) => JSON.parse(line));

export async function run(t) {
  await waitForFrames(t.page, 10);
  await acceptConsentUntil(t.page, async () => (await events(t.page)).some((e) => e.event === 'LoadLevel'));
  const load = (await events(t.page)).find((e) => e.event === 'LoadLevel');
  expect(load.level === 0, `the first level loaded is ${load.level}, not 0 (level 1)`);

  await waitForFrames(t.page, 30, { more: true });
  const shot = decodePng((await t.screenshot('game-level-1.png')).bytes);
  let sky = 0;
  let sea = 0;
  for (let y = 0; y < shot.height; y += 8) {
    for (let x = 0; x < shot.width; x += 8) {
      const [r, g, b] = shot.pixel(x, y);
      if (b > 200 && g > 120 && r < 160 && y < shot.height / 2) sky++;
      if (b > 150 && r < 80 && y > shot.height / 2) sea++;
    }
  }
  expect(sky > 500, `only ${sky} sky samples in the upper half: the level is not showing`);
  expect(sea > 200, `only ${sea} sea samples in the lower half: the level is not showing`);

  // A few taps in the middle of the screen: the gun fires and the attempt starts.
  for (let i = 0; i < 4; i++) {
    await t.page.mouse.click(270, 480);
    await t.page.waitForTimeout(400);
  }
  const names = (await events(t.page)).map((e) => e.event);
  const start = names.indexOf('GameStart');
  const first = names.indexOf('FirstShot');
  expect(start > names.indexOf('LoadLevel') && first > start, `events: ${names.join(', ')}`);
  await t.screenshot('game-flying.png');
}
