// The developer console in the game of a development build: the "CMD" tab in the top left
// corner opens a real text area at the bottom of the page (so a phone shows its keyboard).
// Typed keys reach the text area (the game's own key handling leaves them to it, Backspace
// included); "c 500" and Enter runs the coin command, whose reply the text area then shows; a
// line typed after the shown reply runs on its own, without the reply.
import { acceptConsentUntil, expect, readFile, waitForFrames } from './support.mjs';

export const name = 'console: the CMD tab opens a text area; typed lines run and their replies show in it';
export const query = '?seed=5&log-events=/data/events.jsonl';

const loaded = async (page) => ((await readFile(page, '/data/events.jsonl')) ?? '').includes('LoadLevel');

export async function run(t) {
  await waitForFrames(t.page, 10);
  await acceptConsentUntil(t.page, () => loaded(t.page));
  await waitForFrames(t.page, 20, { more: true });
  await t.page.mouse.click(45, 177); // the tab: 16..196, 300..410 reference pixels from the top left, at half scale
  await waitForFrames(t.page, 5, { more: true });
  const field = t.page.locator('textarea');
  expect((await field.count()) === 1, 'the tab opened no text area');
  await field.focus();
  await t.page.keyboard.type('c 5000');
  await t.page.keyboard.press('Backspace');
  const typed = await field.inputValue();
  expect(typed === 'c 500', `the text area holds '${typed}' after typing "c 5000" and Backspace`);
  await t.page.keyboard.press('Enter');
  await waitForFrames(t.page, 10, { more: true });
  const reply = await field.inputValue();
  expect(reply === '500コインを追加しました', `the text area shows '${reply}', not the coin reply`);
  await t.screenshot('console-reply.png');

  await t.page.keyboard.type('c 7');
  await t.page.keyboard.press('Enter');
  await waitForFrames(t.page, 10, { more: true });
  const second = await field.inputValue();
  expect(second === '7コインを追加しました', `after a second line the text area shows '${second}'`);
}
