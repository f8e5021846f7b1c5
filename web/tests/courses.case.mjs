// The same course for the same seed in the page as on the desktop: the "level" check scene of
// each seed in tests/determinism/courses.jsonl (written by the desktop build, checked there by
// ctest determinism.courses) writes its "Course" event, which must be that course.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { expect, readFile, waitForFrames } from './support.mjs';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const golden = readFileSync(path.join(ROOT, 'tests/determinism/courses.jsonl'), 'utf8')
  .split('\n')
  .filter(Boolean)
  .map((line) => JSON.parse(line));
const queryOf = (seed) => `?scene=level&seed=${seed}&frames=2&log-events=/data/events.jsonl`;

export const name = 'courses: the level scene generates the desktop\'s course for each seed';
export const query = queryOf(golden[0].seed);

export async function run(t) {
  expect(golden.length > 0, 'tests/determinism/courses.jsonl holds no course');
  for (const [i, { seed, course }] of golden.entries()) {
    if (i > 0) await t.open(queryOf(seed));
    await waitForFrames(t.page, 2);
    const line = ((await readFile(t.page, '/data/events.jsonl')) ?? '')
      .split('\n')
      .filter(Boolean)
      .map((l) => JSON.parse(l))
      .find((e) => e.event === 'Course');
    expect(line, `seed ${seed}: the level scene wrote no Course event`);
    const { frame, time, event, ...web } = line;
    const a = JSON.stringify(web);
    const b = JSON.stringify(course);
    if (a !== b) {
      let at = 0;
      while (at < a.length && a[at] === b[at]) at++;
      expect(false, `seed ${seed}: the web's course differs from the desktop's at\n  web:     ...${a.slice(Math.max(0, at - 80), at + 80)}\n  desktop: ...${b.slice(Math.max(0, at - 80), at + 80)}`);
    }
  }
}
