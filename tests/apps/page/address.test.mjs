// The page's address under node, no browser: what it asks for, what the page says of names it
// does not know, the adapter links, the keys that type a set-up, the fields' names and the
// address of a form's values (apps/page/address.js).
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  addressOf, adapterLinks, askedAdapter, askedProgram, choose, fieldNames, holdsValues, keysForFields, keysForNames,
  nameOfLabel, paramsOf, programLinks, quoted, wholeFactorsOnly,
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

// Key codes as the keyboard gives them: Tab, Del (an extended key: 0 and its scan code), text.
const TAB = [9];
const del = (count) => Array(count).fill([0, 83]).flat();
const text = (value) => Array.from(value, (ch) => ch.charCodeAt(0));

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

describe('the keys that type a set-up', () => {
  const SCATTERING = paramsOf(NAMES.programs[0]);
  test('the scattering program\'s names until the module gives each program\'s own', () => {
    assert.deepEqual(SCATTERING, ['case', 'mass', 'n', 'dt', 'x0', 'y0', 'vx', 'vy']);
    assert.equal(paramsOf(NAMES.programs[1]), null);
    assert.deepEqual(paramsOf({ name: 'oscillator', params: ['m', 'k'] }), ['m', 'k']);
    assert.deepEqual(paramsOf({ name: 'scattering', params: ['c'] }), ['c']);
  });

  // Into a form whose names are known: each field named cleared by six Dels and typed, a Tab
  // after every field (the last back at the first); the names as written.
  const known = [
    ['?case=5&n=9', [del(6), text('5'), TAB, TAB, del(6), text('9'), TAB, TAB, TAB, TAB, TAB, TAB]],
    ['?vy=-1&dt=abc', [TAB, TAB, TAB, del(6), text('abc'), TAB, TAB, TAB, TAB, del(6), text('-1'), TAB]],
    ['?mass=', [TAB, del(6), TAB, TAB, TAB, TAB, TAB, TAB, TAB]],
    // Only printable ASCII, at most 20 characters.
    ['?case=%C3%A9%0A7%09', [del(6), text('7'), ...Array(8).fill(TAB)]],
    ['?n=' + '1'.repeat(25), [TAB, TAB, del(6), text('1'.repeat(20)), ...Array(6).fill(TAB)]],
    // No name of the form's: nothing typed; a name in another case is none of them.
    ['?CASE=5&program=scattering', []],
    ['', []],
  ];
  for (const [search, keys] of known) {
    test(`a form of known names: "${search}"`, () => assert.deepEqual(keysForNames(search, SCATTERING), keys));
  }

  // Into the fields the screen shows: Del as often as the field is wide, the names in any case,
  // Tab up to the last field named, where the cursor stays.
  const fields = [{ name: 'm', width: 6 }, { name: 'k', width: 6 }, { name: 'b', width: 7 }, { name: 'dt', width: 6 }];
  const shown = [
    ['?program=oscillator&K=9&dt=0.02', [TAB, del(6), text('9'), TAB, TAB, del(6), text('0.02')]],
    ['?m=2', [del(6), text('2')]],
    ['?b=&M=1', [del(6), text('1'), TAB, TAB, del(7)]],
    ['?program=oscillator&adapter=cga', []],
    ['?x=1', []],
  ];
  for (const [search, keys] of shown) {
    test(`fields read from the screen: "${search}"`, () => assert.deepEqual(keysForFields(search, fields), keys));
  }
});

describe('the fields\' names', () => {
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
  for (const [label, name] of labels) test(`"${label}"`, () => assert.equal(nameOfLabel(label), name));

  const form = (...names) => names.map((label) => ({ label }));
  test('from the labels, each once, none of the page\'s own names', () => {
    assert.deepEqual(fieldNames(form('Mass, m =', 'Time step, dt =', 'Start, m =', 'Start, m =', '', 'Program ='), null),
                     ['m', 'dt', 'm2', 'm3', 'field5', 'program2']);
  });
  test('from the program\'s params where it has them, for as many fields', () => {
    assert.deepEqual(fieldNames(form('A =', 'B ='), ['a', 'b']), ['a', 'b']);
    assert.equal(fieldNames(form('A =', 'B =', 'C ='), ['a', 'b']), null);
  });
  test('none for a screen with no field told apart', () => {
    assert.equal(fieldNames(form('Mass, m ='), null), null);
    assert.equal(fieldNames([], null), null);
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
