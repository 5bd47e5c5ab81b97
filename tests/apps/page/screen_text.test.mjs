// The screen as text under node, no browser (apps/page/screen_text.js), read from character maps: the
// runs the page's module gave (Module._scatter2d_screen_text(12, 320)) for the screens of
// screens/*.json, as the programs drew them (the scattering program's form, the cursor on the
// case, and its menu after Enter; the oscillator's form on VGA, and on CGA, whose fields stand
// on the labels' colour; Scattering Analysis's form, the cursor on the first field of each), and small maps made to show one rule.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { describe, test } from 'node:test';
import { asRuns, beamInWords, describe as describeScreen, readForm, readTopBar } from '../../../apps/page/screen_text.js';

const WIDTH = 640;
const screen = (name) => asRuns(JSON.parse(readFileSync(new URL(`screens/${name}.json`, import.meta.url), 'utf8')));
const values = (fields) => fields.map((field) => field.value.trim());

describe('the form', () => {
  const forms = [
    ['scattering_form', ['SELECT case (1-7)', 'Mass of Projectile =', 'Number of Projectiles =', 'Time Increment,    dt =',
                         'Position: x0 =', 'y0 =', 'Velocity:  vx =', 'vy ='],
     ['1', '1', '5', '0.15', '-10', '2', '2', '0'], [2, 5, 5, 5, 5, 5, 6, 6], 0],
    ['oscillator_form', ['Mass,            m =', 'Spring constant, k =', 'Damping,         b =', 'Drive force,     F =',
                         'Drive frequency, w =', 'Time step,      dt =', 'Start position, x0 =', 'Start velocity, v0 ='],
     ['1', '4', '0.4', '1', '1.5', '0.05', '1', '0'], Array(8).fill(6), 0],
    ['analysis_form', ['Case (1-7)            =', 'Mass,               m =', 'Speed,              v =',
                       'Smallest b,      bMin =', 'Largest b,       bMax =', 'Projectiles,        n =',
                       'Time step,         dt =', 'Start x,           x0 =', 'Step cap              =',
                       'Path of projectile    ='],
     ['2', '1', '5', '0.2', '10', '50', '0.01', '-15', '20000', '1'], Array(10).fill(7), 0],
  ];
  for (const [name, labels, shown, widths, cursorField] of forms) {
    test(`${name}: every field's label, value and width, and the cursor's field`, () => {
      const fields = readForm(screen(name), WIDTH);
      assert.deepEqual(fields.map((field) => field.label), labels);
      assert.deepEqual(values(fields), shown);
      assert.deepEqual(fields.map((field) => field.cells.length), widths);
      const withCursor = fields.flatMap((field, i) => (field.cursor >= 0 ? [[i, field.cursor]] : []));
      assert.deepEqual(withCursor, cursorField === null ? [] : [[cursorField, 0]]);
    });
  }

  test('the text after the last field of a row is its unit', () => {
    assert.deepEqual(readForm(screen('scattering_menu'), WIDTH).map((field) => field.unit),
                     ['', 'kg', '(2-20)', 'sec', 'm (-10 to 10)', 'm (-10 to 10)', 'm/sec', 'm/sec']);
  });

  test('fields on the labels\' colour (CGA): only the cursor\'s cell stands apart', () => {
    const fields = readForm(screen('oscillator_cga'), WIDTH);
    assert.deepEqual(fields.map((field) => [field.label, field.value]), [['Mass,            m =', '1']]);
  });

  test('the menu\'s screen keeps the form\'s values, and no cursor', () => {
    const fields = readForm(screen('scattering_menu'), WIDTH);
    assert.deepEqual(values(fields), ['1', '1', '5', '0.15', '-10', '2', '2', '0']);
    assert.ok(fields.every((field) => field.cursor < 0));
  });

  // One row: the label on paper 1, a field on paper 0 of runs that touch, a gap, another field;
  // the right half (the plot) and the top bar are no form.
  const row = asRuns([
    [0, 100, 1, 15, 1, 'a, x ='], [48, 100, 1, 15, 0, '12'], [64, 100, 1, 0, 15, '3'], [72, 100, 1, 15, 0, '  '],
    [96, 100, 1, 15, 1, 'y ='], [120, 100, 1, 15, 0, '7 '], [400, 100, 1, 15, 0, 'plot'], [0, 4, 1, 15, 0, 'bar'],
  ]);
  test('runs that touch are one field, the cursor the cell in the field\'s colours swapped', () => {
    const fields = readForm(row, WIDTH);
    assert.deepEqual(fields.map(({ label, value, cursor, x }) => ({ label, value, cursor, x })), [
      { label: 'a, x =', value: '123  ', cursor: 2, x: 48 },
      { label: 'y =', value: '7 ', cursor: -1, x: 120 },
    ]);
  });
  test('a field of double-size characters ends where its cells do', () => {
    const big = asRuns([[0, 50, 1, 15, 1, 'z ='], [40, 50, 2, 15, 0, 'ab'], [72, 50, 2, 15, 0, 'c']]);
    assert.deepEqual(values(readForm(big, WIDTH)), ['abc']);
  });
});

describe('the top bar', () => {
  test('the menu: its items left to right and the one highlighted, blanks left out', () => {
    const bar = readTopBar(screen('scattering_menu'));
    assert.deepEqual(bar.runs.map((run) => run.text), ['New Data', 'QUIT', '1/4/27']);
    assert.equal(bar.highlighted.text, 'New Data');
  });
  test('a message: nothing highlighted', () => {
    assert.equal(readTopBar(screen('scattering_form')).highlighted, null);
  });
  test('the highlighted item is the one run in the others\' colours swapped', () => {
    const runs = (...colours) => asRuns(colours.map(([ink, paper], i) => [8 + 80 * i, 2, 1, ink, paper, `item${i}`]));
    assert.equal(readTopBar(runs([15, 1], [1, 15], [15, 1])).highlighted.text, 'item1');
    assert.equal(readTopBar(runs([1, 15], [1, 15], [15, 1])).highlighted.text, 'item2');
    // Two alike each way, or none swapped: none highlighted.
    assert.equal(readTopBar(runs([1, 15], [15, 1], [1, 15], [15, 1])).highlighted, null);
    assert.equal(readTopBar(runs([14, 1], [15, 1])).highlighted, null);
  });
});

describe('the text for screen readers', () => {
  // The same screen in the other half of the cursor's blink: its cell in the field's colours.
  const blinkedOff = (runs) => runs.map((run) => (run.paper === 15 && run.ink === 0 ? { ...run, ink: 15, paper: 0 } : run));
  const cases = [
    ['scattering_form', null, 'Top bar: Press <ENTER> to plot, <ESC> to quit\n' +
                              'Field: SELECT case (1-7) 1 (cursor at character 1 of 2).'],
    ['analysis_form', { y: 236, x: 211, at: 3 }, 'Top bar: Press <ENTER> to measure, <ESC> to quit\n' +
                                                'Field: Case (1-7)            = 2 (cursor at character 1 of 7).'],
    // Where the cursor is not drawn, where it was last seen counts; nowhere seen, no field.
    ['analysis_form', { y: 236, x: 211, at: 3, off: true }, 'Top bar: Press <ENTER> to measure, <ESC> to quit\n' +
                                                'Field: Time step,         dt = 0.01 (cursor at character 4 of 7).'],
    ['oscillator_form', { off: true }, 'Top bar: Press <ENTER> to plot, <ESC> to quit'],
    ['scattering_menu', { y: 136, x: 163, at: 0 }, 'Menu: New Data, QUIT, 1/4/27.\nHighlighted: New Data.'],
    // On CGA the cursor's cell is all the "field" there is: no field told apart to read.
    ['oscillator_cga', null, 'Top bar: Press <ENTER> to plot, <ESC> to quit'],
  ];
  for (const [name, seen, text] of cases) {
    const { off, ...where } = seen || {};
    test(`${name}${off ? ', the cursor not drawn' : ''}${where.y ? ', the cursor last seen in another field' : ''}`, () => {
      const runs = off ? blinkedOff(screen(name)) : screen(name);
      assert.equal(describeScreen(runs, WIDTH, where.y ? where : null).text, text);
    });
  }
  test('where the cursor is seen is remembered; the menu forgets it', () => {
    assert.deepEqual(describeScreen(screen('scattering_form'), WIDTH, { y: 1, x: 2, at: 3 }).seen, { y: 136, x: 163, at: 0 });
    assert.deepEqual(describeScreen(blinkedOff(screen('analysis_form')), WIDTH, { y: 1, x: 2, at: 3 }).seen,
                     { y: 1, x: 2, at: 3 });
    assert.equal(describeScreen(screen('scattering_menu'), WIDTH, { y: 136, x: 163, at: 0 }).seen, null);
  });
});

describe('the beam in words', () => {
  test('a beam: how far it is', () => {
    assert.equal(beamInWords({ projectile: 5, count: 9 }), 'Plotting projectile 5 of 9.');
  });
});
