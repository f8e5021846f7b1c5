// The determinism check in the page: the recorded level (tests/determinism/level1.replay, recorded
// headless on the desktop) replayed by the web build, on the recorded step and frames whatever
// the browser's pace, writes the event log that it writes on the desktop: its SHA-256 is the one
// golden value of tests/determinism/level1.golden. tools/replay-golden.sh --web runs this case
// with REPLAY_GOLDEN_OUT set, to take the log and compare it with the desktop's.
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { SIMULATED_AD_ERRORS } from './play.mjs';
import { expect, readFile, waitForFrames } from './support.mjs';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const replay = readFileSync(path.join(ROOT, 'tests/determinism/level1.replay'), 'utf8');
const frames = Number(/^end (\d+)$/m.exec(replay)?.[1] ?? 0);

export const name = 'replay: the level recorded on the desktop replays in the page to its golden event log';
export const files = { '/determinism/level1.replay': replay };
export const query = '?replay=/determinism/level1.replay&log-events=/data/events.jsonl';
// The replay runs on past the level's end, into the interstitial of the simulated ad service.
export const allowedErrors = SIMULATED_AD_ERRORS;

export async function run(t) {
  expect(frames > 0, 'tests/determinism/level1.replay has no end line');
  await waitForFrames(t.page, frames, { timeout: 110000 });
  const log = (await readFile(t.page, '/data/events.jsonl')) ?? '';
  expect(log.includes('"event":"LoadLevel"'), `the replay's event log holds no level:\n${log.slice(0, 400)}`);
  const hash = createHash('sha256').update(log, 'utf8').digest('hex');
  if (process.env.REPLAY_GOLDEN_OUT) {
    writeFileSync(process.env.REPLAY_GOLDEN_OUT, log);
    return;
  }
  const expected = readFileSync(path.join(ROOT, 'tests/determinism/level1.golden'), 'utf8').trim();
  expect(
    hash === expected,
    `the replay's event log hashes to ${hash}, not the golden value '${expected}' that the desktop's replay ` +
      'writes too: either the game no longer runs the same for the same input here (a fault to find), or a ' +
      'change meant to change this level: then regenerate with tools/replay-golden.sh --web (and --record ' +
      `when the old taps no longer play the level) and commit tests/determinism/. The log:\n${log.slice(0, 2000)}`,
  );
}
