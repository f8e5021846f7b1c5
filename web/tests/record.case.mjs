// A run recorded in the page (?record, clicks through consent and taps, each frame's real time
// written down) and replayed in a fresh page from an empty data folder writes the same event
// log, byte for byte, though the replay's frames come at the browser's own pace.
import { acceptConsentUntil, expect, readFile, waitForFrames } from './support.mjs';

const FRAMES = 420;

export const name = 'record: a run recorded in the page replays there to the same event log';
export const query = `?seed=3&frames=${FRAMES}&record=/data/run.replay&log-events=/data/events.jsonl`;

// The replay's fresh data folder is a first start too: its saves are not found yet.
export const allowedErrors = [/^\[Error\] \/fresh\/velmorant-\S+が存在しません$/];

export async function run(t) {
  await waitForFrames(t.page, 5);
  await acceptConsentUntil(t.page, async () =>
    ((await readFile(t.page, '/data/events.jsonl')) ?? '').includes('"event":"LoadLevel"'),
  );
  while ((await t.page.evaluate(() => window.velmorant.frames)) < FRAMES - 20) {
    await t.page.mouse.click(270, 480);
    await t.page.waitForTimeout(150);
  }
  await waitForFrames(t.page, FRAMES);
  const recorded = (await readFile(t.page, '/data/events.jsonl')) ?? '';
  const replay = (await readFile(t.page, '/data/run.replay')) ?? '';
  expect(/^host web$/m.test(replay) && /^steps$/m.test(replay), `not a page's recording:\n${replay.slice(0, 300)}`);
  expect(new RegExp(`^end ${FRAMES}$`, 'm').test(replay), `the recording has no end line:\n${replay.slice(-300)}`);
  expect(recorded.includes('"event":"FirstShot"'), `the recorded run never fired:\n${recorded}`);

  await t.page.addInitScript((files) => {
    window.velmorant = Object.assign(window.velmorant || {}, { files });
  }, { '/recorded/run.replay': replay });
  await t.open('?replay=/recorded/run.replay&data-dir=/fresh&log-events=/fresh/events.jsonl');
  await waitForFrames(t.page, FRAMES, { timeout: 90000 });
  const replayed = (await readFile(t.page, '/fresh/events.jsonl')) ?? '';
  expect(replayed === recorded, `the replay wrote another event log:\n--- recorded\n${recorded}\n--- replayed\n${replayed}`);
}
