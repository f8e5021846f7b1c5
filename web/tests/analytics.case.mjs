// Analytics and the test group in the page, offline: the web build has no remote configuration
// unless one is built in, so the start (once consent is accepted) assigns the empty test group,
// stores it, and the local service writes the user properties and the held app-open event to
// /data/analytics.jsonl.
import { acceptConsentUntil, expect, readFile, waitForFrames } from './support.mjs';

export const name = 'analytics: the event log and the stored test group in the data folder';

export async function run(t) {
  await waitForFrames(t.page, 30);
  await acceptConsentUntil(t.page, async () => (await readFile(t.page, '/data/velmorant-abtest')) !== null);
  await waitForFrames(t.page, 5, { more: true });
  const files = await t.page.evaluate(() => {
    const read = (path) => {
      try {
        return window.Module.FS.readFile(path, { encoding: 'utf8' });
      } catch (e) {
        return null;
      }
    };
    return { log: read('/data/analytics.jsonl'), group: read('/data/velmorant-abtest') };
  });
  expect(files.log !== null, 'no /data/analytics.jsonl');
  const lines = files.log.trim().split('\n').map((line) => JSON.parse(line));
  const properties = lines.filter((l) => l.type === 'user_property').map((l) => l.name);
  const events = lines.filter((l) => l.type === 'event').map((l) => l.name);
  expect(properties.length === 8 && properties[0] === 'test_group_1' && properties[7] === 'test_group_8',
    `user properties: ${properties.join(', ')}`);
  expect(events[0] === 'app_open', `events: ${events.join(', ')}`);
  expect(lines.every((l) => /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/.test(l.time)), 'a line without its UTC time');
  expect(files.group !== null, 'no /data/velmorant-abtest');
  const group = JSON.parse(files.group);
  expect(JSON.stringify(group.testGroupValues) === JSON.stringify(['', '', '', '', '', '', '', '']),
    `stored test group: ${files.group}`);
}
