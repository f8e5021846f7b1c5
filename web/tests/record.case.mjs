// A run recorded in the page on a phone (390 x 844 CSS pixels at pixel ratio 3, touch taps;
// ?record, each frame's real time written down) and replayed in a fresh page from an empty data
// folder writes the same event log, byte for byte, though the replay's frames come at the
// browser's own pace. With REPLAY_PAGE_OUT set to a folder, the recording and its event log are
// written there (tools/replay-golden.sh --record-page keeps them as tests/determinism/page.replay).
import { writeFileSync } from 'node:fs';
import path from 'node:path';

import { SIMULATED_AD_ERRORS, acceptConsent, screen, tap } from './play.mjs';
import { expect, readFile, waitForFrames } from './support.mjs';

const FRAMES = 1200;

export const name = 'record: a run recorded in the page on a phone replays there to the same event log';
export const query = `?seed=3&frames=${FRAMES}&record=/data/run.replay&log-events=/data/events.jsonl`;
export const context = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
export const timeout = 360000;

// The replay's fresh data folder is a first start too: its saves are not found yet; a level's end
// brings the simulated ad service's interstitial.
export const allowedErrors = [...SIMULATED_AD_ERRORS, /^\[Error\] \/fresh\/velmorant-\S+が存在しません$/];

export async function run(t) {
  await waitForFrames(t.page, 5);
  await acceptConsent(t.page);
  const place = (await screen(t.page)).fromCentre(0, 120);
  while ((await t.page.evaluate(() => window.velmorant.frames)) < FRAMES - 30) {
    await tap(t.page, place);
    await t.page.waitForTimeout(550);
  }
  await waitForFrames(t.page, FRAMES, { timeout: 90000 });
  const recorded = (await readFile(t.page, '/data/events.jsonl')) ?? '';
  const replay = (await readFile(t.page, '/data/run.replay')) ?? '';
  expect(/^host web$/m.test(replay) && /^steps$/m.test(replay), `not a page's recording:\n${replay.slice(0, 300)}`);
  expect(/^size 1170 2532$/m.test(replay), `not a phone's screen:\n${replay.slice(0, 300)}`);
  expect(new RegExp(`^end ${FRAMES}$`, 'm').test(replay), `the recording has no end line:\n${replay.slice(-300)}`);
  expect(recorded.includes('"event":"Hit"'), `the recorded run hit nothing:\n${recorded}`);
  if (process.env.REPLAY_PAGE_OUT) {
    writeFileSync(path.join(process.env.REPLAY_PAGE_OUT, 'run.replay'), replay);
    writeFileSync(path.join(process.env.REPLAY_PAGE_OUT, 'events.jsonl'), recorded);
  }

  await t.page.addInitScript((files) => {
    window.velmorant = Object.assign(window.velmorant || {}, { files });
  }, { '/recorded/run.replay': replay });
  await t.open('?replay=/recorded/run.replay&data-dir=/fresh&log-events=/fresh/events.jsonl');
  await waitForFrames(t.page, FRAMES, { timeout: 120000 });
  const replayed = (await readFile(t.page, '/fresh/events.jsonl')) ?? '';
  expect(replayed === recorded, `the replay wrote another event log:\n--- recorded\n${recorded}\n--- replayed\n${replayed}`);
}
