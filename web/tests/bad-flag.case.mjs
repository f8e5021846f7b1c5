// A bad address query is a bad command line: the program reports it as a console error with
// the usage, and starts no game.
import { expect, state } from './support.mjs';

export const name = 'bad flag: an unknown query key is reported as an error, nothing runs';
export const query = '?no-such-flag=1';
export const expectedErrors = [/unknown argument '--no-such-flag'[\s\S]*usage:/];

export async function run(t) {
  await t.page.waitForFunction(() => window.Module && window.Module.calledRun, null, { timeout: 60000 });
  await t.page.waitForTimeout(500);
  const v = await state(t.page);
  expect(v.frames === 0 && !v.ready, `frames ran after a bad command line (${v.frames})`);
}
