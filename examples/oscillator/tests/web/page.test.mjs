// The Driven Oscillator's own cases of the page, in headless Chromium (run as
// web.oscillator.page, on the page's support in tests/web): its form read and set through the
// address (its fields and its two switches, on VGA and on CGA, whose fields the screen does not
// tell apart), Copy link, its Help, no data to save, and its menu letters on the key pad.
//
// usage: node --test page.test.mjs   with SCATTER2D_WEB_TESTS (tests/web's folder, as a URL),
//        SCATTER2D_PROGRAM (the program's name in the list) and the environment of
//        tests/web/support.mjs
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

const web = (file) => import(new URL(file, process.env.SCATTER2D_WEB_TESTS));
const { copyLink, expectPicture, helpShown } = await web('support.mjs');
const { CLIPBOARD, menuLettersAfterAPlot, programTests } = await web('program_tests.mjs');
const { testRoundTrips } = await web('round_trip.mjs');
const program = process.env.SCATTER2D_PROGRAM;

const DEFAULTS = { m: '1', k: '4', b: '0.4', f: '1', w: '1.5', dt: '0.05', x0: '1', v0: '0', damping: 'on', drive: 'off' };

testRoundTrips({
  program,
  defaults: DEFAULTS,
  first: { label: 'Mass,            m =', width: 6 },
  cases: [
    // A value that fills its field, then the next one.
    { query: 'k=123456&b=0.5', values: { k: '123456', b: '0.5' },
      typed: ['key Tab', 'key Del 6', 'type 123456', 'key Del 6', 'type 0.5', 'key Tab 8'] },
    // The switches by their names, in any case (a printable key on a switch toggles it).
    { query: 'Damping=off&drive=ON&dt=0.02', values: { dt: '0.02', damping: 'off', drive: 'on' },
      typed: ['key Tab 5', 'key Del 6', 'type 0.02', 'key Tab 3', 'type x', 'type x'] },
  ],
});

const { session, open, replay, golden, screenText, waitForScreenText } = programTests(program);
const formValues = (page) => page.evaluate(() => window.scatter2dScreen.formValues());

describe('its form', () => {
  test('#screen-text reads its fields; Copy link names every item, the switches too; the link opened shows the same form and plots the same', async () => {
    const page = await open('', { permissions: CLIPBOARD });
    await expectPicture(page, golden('oscillator_form.png'));
    await waitForScreenText(page, 'Field: Mass,            m = 1 (cursor at character 1 of 6).');
    assert.match(await screenText(page), /^Top bar: Press <ENTER> to plot, <ESC> to quit\n/);
    await page.keyboard.type('2');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    for (let i = 0; i < 3; ++i) await page.keyboard.press('Delete');
    await page.keyboard.type('0.1');
    await waitForScreenText(page, 'Field: Damping,         b = 0.1 (cursor at character 4 of 6).');
    const link = new URL(await copyLink(page));
    // Every input item, the two switches too.
    assert.deepEqual([...link.searchParams], [
      ['program', program], ['m', '2'], ['k', '4'], ['b', '0.1'], ['f', '1'], ['w', '1.5'], ['dt', '0.05'],
      ['x0', '1'], ['v0', '0'], ['damping', 'on'], ['drive', 'off'],
    ]);

    // Opened, the link puts them all in, the cursor back at the start of the first field.
    // (Every value in, not only the first: the form holding them all, then the cursor. Waiting
    // for m alone, the form was read while b was still being put in.)
    const opened = await open('', { url: link.href });
    const wanted = { ...DEFAULTS, m: '2', b: '0.1' };
    await opened.waitForFunction((json) => JSON.stringify(window.scatter2dScreen.formValues()) === json,
                                 JSON.stringify(wanted));
    await waitForScreenText(opened, 'Field: Mass,            m = 2 (cursor at character 1 of 6).');
    assert.deepEqual(await formValues(opened), wanted);
    await page.keyboard.press('Enter');
    await opened.keyboard.press('Enter');
    const plotted = replay('oscillator-copied', ['type 2', 'key Tab 2', 'key Del 3', 'type 0.1', 'key Enter']).picture;
    await expectPicture(page, plotted);
    await expectPicture(opened, plotted);
    await page.context().close();
    await opened.context().close();
  });

  test('on CGA, whose fields the screen does not tell apart: the set-up goes in and Copy link reads the form all the same', async () => {
    const page = await open('adapter=cga&k=9', { permissions: CLIPBOARD });
    await waitForScreenText(page, 'Top bar: Press <ENTER> to plot, <ESC> to quit');
    await page.waitForFunction(() => window.scatter2dScreen.formValues()?.k === '9');
    assert.equal(await copyLink(page),
                 `${session.server.url}?program=${program}&adapter=cga&m=1&k=9&b=0.4&f=1&w=1.5&dt=0.05&x0=1&v0=0&damping=on&drive=off`);
    await page.keyboard.press('Enter');
    await expectPicture(page, replay('oscillator-cga', ['adapter cga', 'key Tab', 'key Del 6', 'type 9', 'key Enter']).picture);
    await page.context().close();
  });

  test('names in the address in any case are typed, the cursor back at the start of the first field', async () => {
    const page = await open('K=9&dt=0.02');
    await page.waitForFunction(() => window.scatter2dScreen.formValues()?.dt === '0.02');
    await waitForScreenText(page, 'Field: Mass,            m = 1 (cursor at character 1 of 6).');
    assert.equal((await formValues(page)).k, '9');
    await page.keyboard.press('Enter');
    await expectPicture(page, replay('oscillator-address',
      ['key Tab', 'key Del 6', 'type 9', 'key Tab 4', 'key Del 6', 'type 0.02', 'key Enter']).picture);
    await page.context().close();
  });

  test('Help gives its form\'s items, its switches and its menu, then the page\'s controls', async () => {
    const page = await open();
    await expectPicture(page, golden('oscillator_form.png'));
    await page.getByRole('button', { name: 'Help' }).click();
    await page.getByRole('dialog', { name: 'Help' }).waitFor();
    const help = await helpShown(page);
    assert.deepEqual(help.map((section) => section.title), ['The form', 'The menu', 'The page']);
    const text = help.flatMap((section) => section.lines).join('\n');
    for (const words of ['k: the spring constant', 'w: its frequency', 'Damping on and Drive on', 'Phase plot (P)', 'Ctrl+M']) {
      assert.ok(text.includes(words), words);
    }
    assert.ok(!text.includes('force field'), 'nothing of the scattering program');
    await page.context().close();
  });
});

describe('what it keeps', () => {
  test('it has no data: Save data says so and stays disabled after a plot', async () => {
    const page = await open();
    const saveData = page.locator('[data-action="save-data"]');
    await saveData.getByText('Save data: this program has none').waitFor();
    assert.equal(await saveData.isDisabled(), true);
    assert.match(await saveData.getAttribute('title'), /no data/);
    await page.keyboard.press('Enter');
    await expectPicture(page, replay('oscillator-plot', ['key Enter']).picture);
    assert.equal(await saveData.textContent(), 'Save data: this program has none');
    assert.equal(await saveData.isDisabled(), true);
    await page.context().close();
  });
});

describe('on a touch screen', () => {
  test('chooses its phase and time plots with its menu letters', async () => {
    const phase = replay('oscillator-phase', ['key Enter', 'type p']).picture;
    const time = replay('oscillator-time', ['key Enter', 'type p', 'type t']).picture;
    const page = await open('', { viewport: { width: 1024, height: 768 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
    await expectPicture(page, golden('oscillator_form.png'));
    const tap = (key) => page.locator(`#pad button[data-key="${key}"]`).tap();
    await tap('Enter');
    await tap('p');
    await expectPicture(page, phase);
    await tap('t');
    await expectPicture(page, time);
    await tap('q');
    await page.getByText('The program has ended.').waitFor();
    await page.context().close();
  });
});

test('on a touch screen, the key pad shows the letters of the menu\'s items after a plot', async () => {
  assert.deepEqual(await menuLettersAfterAPlot(open), ['n', 'p', 'q']);
});
