// The developer console on a phone (390 x 844, touch): one touch tap on the "CMD" tab, held
// for a few frames as a finger does (touches of the DevTools protocol), opens the text area
// already focused, and the focus is given inside that tap's touchend handler: iOS Safari shows
// its on-screen keyboard only for a focus() made inside a tap's event handler, so a field
// focused later (in the game's frame) needs a second tap there. A capturing touchend listener
// on the window (installed before the page's scripts) raises a flag that a bubbling one (and,
// should the event not bubble, a timeout) lowers again; a focusin listener records the flag.
// Typed keys then go to the focused area without a further tap, and "c 500" gets its reply.
// With the A/B test panel over the tab, a tap there leaves no text field on the page. A tap on
// the tab by a second finger, while the first one holds the game's pointer, makes the page
// focus a field that the game then does not open: the field goes away again by itself. A touch
// on the game while the field is open closes it.
import { acceptConsent, PLAY_QUERY, screen, SIMULATED_AD_ERRORS } from './play.mjs';
import { expect, waitForFrames } from './support.mjs';

export const name = 'phone console: one tap on the CMD tab focuses the text area inside the touchend, typing runs a line';
export const query = PLAY_QUERY;
export const allowedErrors = SIMULATED_AD_ERRORS;
export const context = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

export function initScript() {
  const probe = (window.focusProbe = { inTouchEnd: false, touchEnds: 0, focusins: [] });
  const lower = () => {
    probe.inTouchEnd = false;
  };
  window.addEventListener(
    'touchend',
    () => {
      probe.inTouchEnd = true;
      probe.touchEnds += 1;
      setTimeout(lower, 0);
    },
    true,
  );
  window.addEventListener('touchend', lower, false);
  window.addEventListener(
    'focusin',
    (event) => probe.focusins.push({ tag: event.target.tagName, inTouchEnd: probe.inTouchEnd, touchEnds: probe.touchEnds }),
    true,
  );
}

const probe = (page) => page.evaluate(() => JSON.parse(JSON.stringify(window.focusProbe)));
const fieldFocused = (page) =>
  page.evaluate(() => {
    const fields = document.querySelectorAll('textarea, input');
    return { count: fields.length, focused: fields.length === 1 && document.activeElement === fields[0] };
  });

/// Fingers down at `points` (one after the other), held for a few frames, then all lifted.
async function touch(t, cdp, ...points) {
  const down = [];
  for (const [i, p] of points.entries()) {
    down.push({ x: p.x, y: p.y, id: i + 1 });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: down });
    await waitForFrames(t.page, 3, { more: true });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

export async function run(t) {
  await waitForFrames(t.page, 10);
  await acceptConsent(t.page);
  await waitForFrames(t.page, 20, { more: true });
  const tab = (await screen(t.page)).fromTop(106, 355, { match: 0.5 }); // the tab: 16..196, 300..410 reference pixels
  const cdp = await t.page.context().newCDPSession(t.page);
  const before = (await probe(t.page)).touchEnds;
  await touch(t, cdp, tab);
  await waitForFrames(t.page, 5, { more: true });
  const { focusins } = await probe(t.page);
  const onField = focusins.filter((f) => f.tag === 'TEXTAREA' && f.touchEnds > before);
  expect(onField.length > 0, 'the tap on the tab focused no text area');
  expect(
    onField[0].inTouchEnd,
    'the text area was focused after the touchend handlers of the tap (iOS would show no keyboard)',
  );
  const shown = await fieldFocused(t.page);
  expect(shown.count === 1 && shown.focused, `after the tap ${shown.count} text fields, the one focused: ${shown.focused}`);

  await t.page.keyboard.type('c 500');
  await t.page.keyboard.press('Enter');
  await waitForFrames(t.page, 10, { more: true });
  const field = t.page.locator('textarea');
  const reply = await field.inputValue();
  expect(reply === '500コインを追加しました', `the text area shows '${reply}', not the coin reply`);
  await t.screenshot('phone-console-reply.png');

  // The A/B test panel covers the screen until tapped: a tap on the tab's place then closes the
  // panel and opens nothing.
  await t.page.keyboard.type('ab');
  await t.page.keyboard.press('Enter');
  await t.page.keyboard.press('Escape');
  await waitForFrames(t.page, 10, { more: true });
  expect((await fieldFocused(t.page)).count === 0, 'Escape left the text area on the page');
  await touch(t, cdp, tab);
  await waitForFrames(t.page, 30, { more: true });
  const covered = await fieldFocused(t.page);
  expect(covered.count === 0, `a tap on the tab under the A/B test panel left ${covered.count} text fields on the page`);

  // Two fingers: the first down in the play area holds the game's pointer, the second taps the
  // tab; the page focuses a field for the second, which the game does not open.
  const play = (await screen(t.page)).fromCentre(0, -300);
  const focuses = async () => (await probe(t.page)).focusins.filter((f) => f.tag === 'TEXTAREA').length;
  const focusesBefore = await focuses();
  await touch(t, cdp, play, tab);
  expect((await focuses()) > focusesBefore, 'the second finger lifted from the tab made no focused field');
  await waitForFrames(t.page, 30, { more: true });
  const left = await fieldFocused(t.page);
  expect(left.count === 0, `a field the game did not open stayed on the page (${left.count} fields)`);

  // An open field and a touch on the game: the touch takes the focus and the field closes, as a
  // click does on the desktop (the page's touch handlers keep the browser from doing it).
  await touch(t, cdp, tab);
  await waitForFrames(t.page, 5, { more: true });
  expect((await fieldFocused(t.page)).focused, 'the tab opened no focused text area');
  await touch(t, cdp, play);
  await waitForFrames(t.page, 10, { more: true });
  const after = await fieldFocused(t.page);
  expect(after.count === 0, `a touch on the game left ${after.count} text fields over the play area`);
}
