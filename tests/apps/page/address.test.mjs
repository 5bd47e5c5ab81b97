// The page's address under node, no browser: what it asks for, what the page says of names it
// does not know, the adapter links, the form's items as the program holds them (read from the
// module's record of the forms in forms/*.json, as the programs showed them first), the steps
// that put a set-up into the form, the set-up in words and the address of a form's values
// (apps/page/address.js).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { describe, test } from 'node:test';
import {
  addressOf, adapterLinks, askedAdapter, askedProgram, choose, formItems, holdsValues, nameOfLabel, programLinks, quoted,
  setUpInWords, setUpSteps, valuesOf, wholeFactorsOnly,
} from '../../../apps/page/address.js';

// The module's names as the page is told of them (three programs, three adapters).
const NAMES = {
  programs: [
    { name: 'scattering', title: '2D Scattering Program', menu: [['n', 'New Data'], ['q', 'QUIT']] },
    { name: 'oscillator', title: 'Driven Oscillator', menu: [] },
    { name: 'analysis', title: 'Scattering Analysis', menu: [] },
  ],
  adapters: [{ name: 'vga', label: 'VGA' }, { name: 'ega', label: 'EGA' }, { name: 'cga', label: 'CGA' }],
};

// The forms as the module gave them (Module._scatter2d_form()), with the params of their
// programs' descriptors.
const record = (name) => JSON.parse(readFileSync(new URL(`forms/${name}.json`, import.meta.url), 'utf8'));
const FORMS = {
  scattering: { record: record('scattering_form'), params: ['case', 'mass', 'n', 'dt', 'x0', 'y0', 'vx', 'vy'] },
  oscillator: { record: record('oscillator_form'), params: ['m', 'k', 'b', 'f', 'w', 'dt', 'x0', 'v0', 'damping', 'drive'] },
  analysis: {
    record: record('analysis_form'),
    params: ['case', 'm', 'v', 'bmin', 'bmax', 'n', 'dt', 'x0', 'step-cap', 'path-of-projectile'],
  },
};
const itemsOf = (name) => formItems(FORMS[name].record, FORMS[name].params);

// Key codes as the keyboard gives them: Del (an extended key: 0 and its scan code), text.
const del = (count) => ({ keys: Array(count).fill([0, 83]).flat() });
const text = (value) => ({ keys: Array.from(value, (ch) => ch.charCodeAt(0)) });
const click = (entry) => ({ click: entry });

describe('what the address asks for', () => {
  const cases = [
    // [address, program, adapter, whole factors only]
    ['', '', '', false],
    ['?program=Oscillator&adapter=CGA', 'oscillator', 'cga', false],
    ['?scale=INTEGER', '', '', true],
    ['?scale=2&program=', '', '', false],
    ['?adapter=cga%00junk', '', 'cga\u0000junk', false],
  ];
  for (const [search, program, adapter, whole] of cases) {
    test(`"${search}"`, () => {
      assert.equal(askedProgram(search), program);
      assert.equal(askedAdapter(search), adapter);
      assert.equal(wholeFactorsOnly(search), whole);
    });
  }

  test('values for the form: any name but the page\'s own', () => {
    for (const [search, holds] of [['', false], ['?program=oscillator&adapter=cga&scale=integer', false],
                                   ['?case=5', true], ['?program=oscillator&K=9', true], ['?x', true]]) {
      assert.equal(holdsValues(search), holds, search);
    }
  });
});

describe('the program and the adapter chosen', () => {
  test('names in a list as a sentence does', () => {
    assert.deepEqual([[], ['a'], ['a', 'b'], ['a', 'b', 'c']].map(quoted), ['', '"a"', '"a" and "b"', '"a", "b" and "c"']);
  });

  const cases = [
    // [address, program, adapter, what the page says]
    ['', 'scattering', 'vga', []],
    ['?program=analysis&adapter=ega', 'analysis', 'ega', []],
    ['?program=pendulum', 'scattering', 'vga', [
      'There is no program "pendulum" here: running the 2D Scattering Program instead. The programs are ' +
      '"scattering", "oscillator" and "analysis" (?program=oscillator in the address).']],
    ['?adapter=xga&program=oscillator', 'oscillator', 'vga', [
      'There is no graphics adapter "xga": showing VGA instead. The adapters are "vga", "ega" and "cga" ' +
      '(?adapter=cga in the address).']],
    ['?program=x&adapter=y', 'scattering', 'vga', [/^There is no program "x"/, /^There is no graphics adapter "y"/]],
  ];
  for (const [search, program, adapter, lines] of cases) {
    test(`"${search}"`, () => {
      const chosen = choose(NAMES, search);
      assert.equal(chosen.program.name, program);
      assert.equal(chosen.adapter.name, adapter);
      assert.equal(chosen.isDefault, program === 'scattering');
      assert.equal(chosen.lines.length, lines.length);
      lines.forEach((line, i) => (line instanceof RegExp ? assert.match(chosen.lines[i], line) : assert.equal(chosen.lines[i], line)));
    });
  }

  test('a single program names itself as the one to ask for', () => {
    const one = { programs: [NAMES.programs[0]], adapters: NAMES.adapters };
    assert.match(choose(one, '?program=x').lines[0], /The programs are "scattering" \(\?program=scattering in the address\)\.$/);
  });

  test('the adapter links keep the program that is not the default, and ?scale=integer', () => {
    const links = (search) => adapterLinks(NAMES, choose(NAMES, search), search);
    assert.deepEqual(links(''), [
      { href: '?adapter=vga', label: 'VGA', current: true },
      { href: '?adapter=ega', label: 'EGA', current: false },
      { href: '?adapter=cga', label: 'CGA', current: false },
    ]);
    assert.deepEqual(links('?program=oscillator&adapter=cga&scale=integer&k=9').map(({ href, current }) => [href, current]), [
      ['?adapter=vga&program=oscillator&scale=integer', false],
      ['?adapter=ega&program=oscillator&scale=integer', false],
      ['?adapter=cga&program=oscillator&scale=integer', true],
    ]);
    assert.deepEqual(links('?program=scattering').map(({ href }) => href), ['?adapter=vga', '?adapter=ega', '?adapter=cga']);
  });
});

test('the program links name each program by its title, keep the adapter asked for and ?scale=integer, never the set-up', () => {
  const links = (search) => programLinks(NAMES, choose(NAMES, search), search);
  assert.deepEqual(links('?case=5'), [
    { href: '?', label: '2D Scattering Program', current: true },
    { href: '?program=oscillator', label: 'Driven Oscillator', current: false },
    { href: '?program=analysis', label: 'Scattering Analysis', current: false },
  ]);
  assert.deepEqual(links('?program=analysis&adapter=CGA&scale=integer&n=9').map(({ href, current }) => [href, current]), [
    ['?adapter=cga&scale=integer', false], ['?program=oscillator&adapter=cga&scale=integer', false],
    ['?program=analysis&adapter=cga&scale=integer', true],
  ]);
  // An adapter it does not know: the one shown instead.
  assert.deepEqual(links('?adapter=xga').map(({ href }) => href), ['?adapter=vga', '?program=oscillator&adapter=vga',
                                                                   '?program=analysis&adapter=vga']);
});

describe('the form\'s items', () => {
  const cases = [
    // [form, names, labels, units, widths, values]
    ['scattering', FORMS.scattering.params,
     ['SELECT case (1-7)', 'Mass of Projectile =', 'Number of Projectiles =', 'Time Increment,    dt =', 'Position: x0 =', 'y0 =',
      'Velocity:  vx =', 'vy ='],
     ['', 'kg', '(2-20)', 'sec', 'm (-10 to 10)', 'm (-10 to 10)', 'm/sec', 'm/sec'], [2, 5, 5, 5, 5, 5, 6, 6],
     ['1', '1', '5', '0.15', '-10', '2', '2', '0']],
    // The switches' labels stand before each on their row; "on" and "off" for "T" and "F".
    ['oscillator', FORMS.oscillator.params,
     ['Mass,            m =', 'Spring constant, k =', 'Damping,         b =', 'Drive force,     F =', 'Drive frequency, w =',
      'Time step,      dt =', 'Start position, x0 =', 'Start velocity, v0 =', 'Damping on', 'Drive on'],
     ['kg', 'N/m', 'kg/s', 'N', 'rad/s', 's', 'm', 'm/s', '', ''], [...Array(8).fill(6), 1, 1],
     ['1', '4', '0.4', '1', '1.5', '0.05', '1', '0', 'on', 'off']],
    ['analysis', FORMS.analysis.params,
     ['Case (1-7)            =', 'Mass,               m =', 'Speed,              v =', 'Smallest b,      bMin =',
      'Largest b,       bMax =', 'Projectiles,        n =', 'Time step,         dt =', 'Start x,           x0 =',
      'Step cap              =', 'Path of projectile    ='],
     ['', 'kg', 'm/s', 'm', 'm', '', 's', 'm', '', ''], Array(10).fill(7),
     ['2', '1', '5', '0.2', '10', '50', '0.01', '-15', '20000', '1']],
  ];
  for (const [name, names, labels, units, widths, values] of cases) {
    test(`${name}: every input item's name, label, unit, width and value, in the form's order`, () => {
      const items = itemsOf(name);
      assert.deepEqual(items.map((item) => item.name), names);
      assert.deepEqual(items.map((item) => item.label), labels);
      assert.deepEqual(items.map((item) => item.unit), units);
      assert.deepEqual(items.map((item) => item.width), widths);
      assert.deepEqual(items.map((item) => item.value), values);
      assert.deepEqual(items.map((item) => item.number), names.map((_, i) => i + 1));  // the input items come first
      assert.deepEqual(valuesOf(items), Object.fromEntries(names.map((each, i) => [each, values[i]])));
    });
  }
  test('a field\'s value is its text without the blanks after it: blanks the student typed before it stay', () => {
    const items = formItems({ editing: true, items: [[2, 1, 5, ' 3 1 '], [1, 1, 12, '   '], [3, 2, 5, 'X']] }, ['a', 'b', 'c']);
    assert.deepEqual(items.map((item) => [item.kind, item.value]), [['field', ' 3 1'], ['field', ''], ['switch', 'off']]);
  });
  test('no form yet: none', () => assert.equal(formItems(null, ['a']), null));

  const labels = [
    ['Spring constant, k =', 'k'],
    ['Smallest b,      bMin =', 'bmin'],
    ['Drive force,     F =', 'f'],
    ['Case (1-7)            =', 'case'],
    ['Step cap              =', 'step-cap'],
    ['Path of projectile    =', 'path-of-projectile'],
    ['Mass of Projectile =', 'mass-of-projectile'],
    ['(kg) =', ''],
    ['', ''],
  ];
  for (const [label, name] of labels) test(`a name from the label "${label}"`, () => assert.equal(nameOfLabel(label), name));

  // One item a row, each with the label before it.
  const form = (...labels) => ({
    editing: true,
    items: [...labels.map((_, i) => [2, i + 1, 20, '1 ']), ...labels.flatMap((label, i) => (label ? [[0, i + 1, 2, label]] : []))],
  });
  test('without params, names from the labels, each once, none of the page\'s own names', () => {
    assert.deepEqual(formItems(form('Mass, m =', 'Time step, dt =', 'Start, m =', 'Start, m =', '', 'Program ='), [])
      .map((item) => item.name), ['m', 'dt', 'm2', 'm3', 'field5', 'program2']);
    assert.deepEqual(formItems(FORMS.oscillator.record, []).map((item) => item.name),
                     ['m', 'k', 'b', 'f', 'w', 'dt', 'x0', 'v0', 'damping-on', 'drive-on']);
  });
  test('the program\'s params name the items they reach; the labels name the rest, apart from the params', () => {
    assert.deepEqual(formItems(form('A =', 'B =', 'Start, b =', 'C ='), ['a', 'b']).map((item) => item.name),
                     ['a', 'b', 'b2', 'c']);
    assert.deepEqual(formItems(form('A ='), ['x', 'y', 'z']).map((item) => item.name), ['x']);
  });
});

describe('the steps that put a set-up into the form', () => {
  // For each item named: a click on its first character, Del as often as it is wide, the value
  // as far as it fits; then back at the first field. The names in any case and order.
  const cases = [
    // [form, address, steps, notes]
    ['scattering', '?case=5&n=9', [click(1), del(2), text('5'), click(3), del(5), text('9'), click(1)], []],
    ['scattering', '?vy=-1&dt=abc', [click(4), del(5), text('abc'), click(8), del(6), text('-1'), click(1)], []],
    ['scattering', '?mass=', [click(2), del(5), click(1)], []],
    // Values that fill their fields exactly: nothing after them moves.
    ['scattering', '?dt=0.025&x0=-9.75&n=9', [click(3), del(5), text('9'), click(4), del(5), text('0.025'), click(5), del(5),
                                              text('-9.75'), click(1)], []],
    // Longer than the field: cut as the field cuts it, and said.
    ['scattering', '?mass=0.0001&vy=1', [click(2), del(5), text('0.000'), click(8), del(6), text('1'), click(1)],
     ['The address\'s mass=0.0001 is longer than its field (5 characters): the form holds 0.000.']],
    ['scattering', '?n=' + '1'.repeat(25), [click(3), del(5), text('11111'), click(1)],
     [`The address's n=${'1'.repeat(25)} is longer than its field (5 characters): the form holds 11111.`]],
    // Only what a key types into the form: a space to "}".
    ['scattering', '?case=%C3%A9%0A7%09~', [click(1), del(2), text('7'), click(1)],
     ['The address\'s case has characters that no key types into the form: the form holds 7.']],
    ['scattering', '?CASE=5&Program=scattering', [click(1), del(2), text('5'), click(1)], []],
    ['scattering', '', [], []],
    ['oscillator', '?program=oscillator&K=9&dt=0.02', [click(2), del(6), text('9'), click(6), del(6), text('0.02'), click(1)], []],
    ['oscillator', '?m=2', [click(1), del(6), text('2'), click(1)], []],
    ['oscillator', '?b=&M=1', [click(1), del(6), text('1'), click(3), del(6), click(1)], []],
    ['oscillator', '?program=oscillator&adapter=cga', [], []],
    ['oscillator', '?k=123456&b=0.5', [click(2), del(6), text('123456'), click(3), del(6), text('0.5'), click(1)], []],
    // A switch is clicked where it is not as asked.
    ['oscillator', '?damping=off&drive=ON', [click(9), click(10), click(1)], []],
    ['oscillator', '?Damping=No&drive=1&m=3', [click(1), del(6), text('3'), click(9), click(10), click(1)], []],
    ['oscillator', '?damping=yes&drive=false', [], []],
    ['oscillator', '?drive=maybe', [], ['The address\'s drive=maybe is neither on nor off: "Drive on" stays off.']],
    ['analysis', '?v=12345678&bmin=0.5', [click(3), del(7), text('1234567'), click(4), del(7), text('0.5'), click(1)],
     ['The address\'s v=12345678 is longer than its field (7 characters): the form holds 1234567.']],
    ['analysis', '?Step-Cap=500', [click(9), del(7), text('500'), click(1)], []],
    // A name the form does not have is said, the others go in.
    ['oscillator', '?x=1&m=2&Spring=3', [click(1), del(6), text('2'), click(1)],
     ['The form has no item "x" and "Spring": its items are "m", "k", "b", "f", "w", "dt", "x0", "v0", "damping" and "drive".']],
  ];
  for (const [name, search, steps, notes] of cases) {
    test(`${name}: "${search}"`, () => assert.deepEqual(setUpSteps(search, itemsOf(name)), { steps, notes }));
  }
  test('a form whose first item is a switch: no click back on it (it would toggle)', () => {
    const items = formItems({ editing: true, items: [[3, 1, 5, 'F'], [2, 2, 5, '1 ']] }, ['s', 'n']);
    assert.deepEqual(setUpSteps('?s=on&n=2', items).steps, [click(1), click(2), del(2), text('2'), click(2)]);
    assert.deepEqual(setUpSteps('?s=on', formItems({ editing: true, items: [[3, 1, 5, 'F']] }, ['s'])).steps, [click(1)]);
  });
});

describe('the set-up in words', () => {
  test('a printed page: the title, each field\'s label, value and unit, each switch\'s label and yes or no, the address', () => {
    assert.equal(setUpInWords('2D Scattering Program', itemsOf('scattering'), 'http://school/?case=1'), [
      '2D Scattering Program', 'SELECT case (1-7) 1', 'Mass of Projectile = 1 kg', 'Number of Projectiles = 5 (2-20)',
      'Time Increment,    dt = 0.15 sec', 'Position: x0 = -10 m (-10 to 10)', 'y0 = 2 m (-10 to 10)', 'Velocity:  vx = 2 m/sec',
      'vy = 0 m/sec', 'Opened with these values: http://school/?case=1',
    ].join('\n'));
    assert.match(setUpInWords('Driven Oscillator', itemsOf('oscillator'), 'http://school/?program=oscillator'),
                 /\nStart velocity, v0 = 0 m\/s\nDamping on: yes\nDrive on: no\nOpened with these values: /);
  });
});

describe('the address of a form\'s values', () => {
  const cases = [
    ['http://host/page/index.html', '', { case: '3', n: '12' }, 'http://host/page/index.html?case=3&n=12'],
    // The program and the adapter stay; the old values, the scaling and the fragment go.
    ['http://host/?case=5&adapter=ega&scale=integer#top', '?case=5&adapter=ega&scale=integer&program=oscillator',
     { m: '2', k: '4' }, 'http://host/?program=oscillator&adapter=ega&m=2&k=4'],
    // Values as the form holds them, escaped.
    ['file:///x/scatter2d.html', '', { x0: '-7', dt: '1e-3 ', v: 'a&b=c' }, 'file:///x/scatter2d.html?x0=-7&dt=1e-3+&v=a%26b%3Dc'],
  ];
  for (const [href, search, values, address] of cases) {
    test(address, () => {
      assert.equal(addressOf(href, search, values), address);
      // Opened, it asks for the same values.
      const opened = new URL(address).searchParams;
      for (const [name, value] of Object.entries(values)) assert.equal(opened.get(name), value);
    });
  }
});
