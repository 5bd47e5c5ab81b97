// The 2D Scattering Program's own cases of the page, in headless Chromium (run as
// web.scattering.page, on the page's support in tests/web): set-ups in the address that fill,
// overflow or leave out fields, and its Help. (The page's own tests, in tests/web, run it as the
// default program.)
//
// usage: node --test page.test.mjs   with SCATTER2D_WEB_TESTS (tests/web's folder, as a URL),
//        SCATTER2D_PROGRAM (the program's name in the list) and the environment of
//        tests/web/support.mjs
import assert from 'node:assert/strict';
import { test } from 'node:test';

const web = (file) => import(new URL(file, process.env.SCATTER2D_WEB_TESTS));
const { expectPicture, helpShown } = await web('support.mjs');
const { menuLettersAfterAPlot, programTests } = await web('program_tests.mjs');
const { testRoundTrips } = await web('round_trip.mjs');
const program = process.env.SCATTER2D_PROGRAM;

testRoundTrips({
  program,
  defaults: { case: '1', mass: '1', n: '5', dt: '0.15', x0: '-10', y0: '2', vx: '2', vy: '0' },
  first: { label: 'SELECT case (1-7)', width: 2 },
  cases: [
    // The address Copy link gave after dt 0.025, which opened gave case 0, y0 -10, vx 2, vy 2.
    { query: 'case=5&mass=1&n=9&dt=0.025&x0=-10&y0=2&vx=2&vy=0', values: { case: '5', n: '9', dt: '0.025' },
      typed: ['type 5', 'key Tab 2', 'key Del 5', 'type 9', 'key Tab', 'key Del 5', 'type 0.025', 'key Tab 4'] },
    // Values that fill their fields, one after the other.
    { query: 'x0=-9.75&y0=-9.75', values: { x0: '-9.75', y0: '-9.75' },
      typed: ['key Tab 4', 'key Del 5', 'type -9.75', 'key Del 5', 'type -9.75', 'key Tab 2'] },
    // Longer than their fields: cut as the fields cut them, and said.
    { query: 'mass=0.0001&n=9', values: { mass: '0.000', n: '9' },
      notes: ['The address\'s mass=0.0001 is longer than its field (5 characters): the form holds 0.000.'],
      typed: ['key Tab', 'key Del 5', 'type 0.000', 'key Del 5', 'type 9', 'key Tab 6'] },
    { query: 'x0=-9.755&vx=2.5', values: { x0: '-9.75', vx: '2.5' },
      notes: ['The address\'s x0=-9.755 is longer than its field (5 characters): the form holds -9.75.'],
      typed: ['key Tab 4', 'key Del 5', 'type -9.75', 'key Tab', 'key Del 6', 'type 2.5', 'key Tab 2'] },
    // Most left out, and a name the form does not have.
    { query: 'vy=1&case=3&colour=red', values: { case: '3', vy: '1' },
      notes: ['The form has no item "colour": its items are "case", "mass", "n", "dt", "x0", "y0", "vx" and "vy".'],
      typed: ['type 3', 'key Tab 7', 'key Del 6', 'type 1', 'key Tab'] },
    // The names in any case.
    { query: 'CASE=5&N=9', values: { case: '5', n: '9' }, typed: ['type 5', 'key Tab 2', 'key Del 5', 'type 9', 'key Tab 6'] },
  ],
});

const { open, golden } = programTests(program);

test('Help as ever: the form, the menu, the seven force fields and the numbers, then the page\'s controls', async () => {
  const page = await open();
  await expectPicture(page, golden('start.png'));
  await page.getByRole('button', { name: 'Help' }).click();
  await page.getByRole('dialog', { name: 'Help' }).waitFor();
  const help = await helpShown(page);
  assert.deepEqual(help.map((section) => section.title),
                   ['The form', 'The menu', 'The seven force fields', 'The numbers', 'The page']);
  assert.deepEqual(help[2].lines.map((line) => line.split(':')[0]), [1, 2, 3, 4, 5, 6, 7].map((n) => `Case ${n}`));
  assert.equal(help[0].lines[0], 'Typing overwrites the character under the cursor: typing 5 over "-10" gives "510".');
  assert.match(help[3].lines.join(' '), /the beam 2 to 20 projectiles/);
  await page.context().close();
});

test('on a touch screen, the key pad shows the letters of the menu\'s items after a plot', async () => {
  assert.deepEqual(await menuLettersAfterAPlot(open), ['n', 'q']);
});
