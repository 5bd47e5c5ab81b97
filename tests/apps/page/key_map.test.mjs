// The page's keys under node, no browser (apps/page/keys.js): the key pad's keys, named as the replay
// tool's scripts name them, with their labels and the program's menu letters, the faces that
// show them, the taps after which the pad is quiet a while; and the keys the page keeps for
// itself rather than give to the program.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { describe, test } from 'node:test';
import { MORE, changesTheScreen, padFace, padKeys, pageKeyMove } from '../../../apps/page/keys.js';

// The names of keys the program's key names know (src/platform/key_names.h), besides one
// printable character standing for itself.
const named = new Set([...readFileSync(new URL('../../../src/platform/key_names.h', import.meta.url), 'utf8')
  .matchAll(/\{"([A-Za-z0-9]+)", (?:true|false), k\w+(?: \+ \d+)?\}/g)].map((match) => match[1]));

describe('the key pad', () => {
  const { keys, menu } = padKeys([['n', 'New Data'], ['p', 'Phase'], ['q', 'QUIT']]);

  test('has every key a form and a menu read, Plot (Enter) last', () => {
    assert.deepEqual(keys.map((key) => key.name), [
      '7', '8', '9', '-', '+', 'Backspace', '4', '5', '6', '.', 'E', 'Del', '1', '2', '3', '0', 'Space', 'Ins',
      'Tab', 'Left', 'Right', 'Up', 'Down', 'PgDn', 'F1', 'Esc',
      'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10', 'Home', 'End', 'PgUp', 'Enter',
    ]);
    assert.deepEqual(keys.filter((key) => key.plot).map((key) => key.label), ['Plot \u23ce']);
  });

  test('names each key as the program\'s key names do', () => {
    assert.ok(named.has('PgDn') && named.has('Enter') && named.size > 20, [...named].join());
    const unknown = [...keys, ...menu].map((key) => key.name).filter((name) => name.length > 1 && !named.has(name));
    assert.deepEqual(unknown, []);
  });

  const labels = [
    // [name, label, accessible name (null: the label)]
    ['7', '7', null], ['Del', 'Del', null], ['Backspace', '\u232b', 'Backspace'], ['Tab', 'Tab', 'Tab: next field'],
    ['Up', '\u2191', 'Up'], ['Esc', 'Quit', 'Esc: quit'], ['Enter', 'Plot \u23ce', 'Enter: plot'], ['Space', '\u2423', 'Space'],
  ];
  for (const [name, label, title] of labels) {
    test(`labels ${name} "${label}"`, () => {
      const key = keys.find((each) => each.name === name);
      assert.deepEqual([key.label, key.title], [label, title]);
    });
  }

  test('has a key for each letter of the program\'s menu, labelled with its item', () => {
    assert.deepEqual(menu.map(({ name, label, title, plot }) => [name, label, title, plot]), [
      ['n', 'n New Data', 'n: New Data', false], ['p', 'p Phase', 'p: Phase', false], ['q', 'q QUIT', 'q: QUIT', false],
    ]);
    assert.deepEqual(padKeys([]).menu, []);
  });
});

describe('the pad\'s faces', () => {
  const LETTERS = [['n', 'New Data'], ['c', 'Cross sect'], ['p', 'Path'], ['q', 'QUIT']];
  const shownKeys = (face, bar) => [...padFace(face, LETTERS, bar).entries()].sort((a, b) => a[1].place - b[1].place)
    .map(([name]) => name);
  const faces = [
    // [face, the top bar's texts, the keys it shows in order]
    ['form', ['Press <ENTER> to plot, <ESC> to quit'], ['7', '8', '9', '-', '+', 'Backspace', '4', '5', '6', '.', 'E', 'Del',
      '1', '2', '3', '0', 'Space', 'Ins', 'Tab', 'Left', 'Right', 'Up', 'Down', 'PgDn', 'F1', 'Esc', MORE, 'Enter']],
    ['more', [], ['F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10', 'Home', 'End', 'PgUp', 'PgDn', MORE]],
    // The menu's letters of the items on the bar (the middle item's caption changes), else all.
    ['menu', ['New Data', 'Cross sect', 'QUIT', 'not left 0 of 9', '12/21/26'], ['n', 'c', 'q', 'Left', 'Right', 'F1', 'Enter']],
    ['menu', ['New Data', 'Path', 'QUIT'], ['n', 'p', 'q', 'Left', 'Right', 'F1', 'Enter']],
    ['menu', [], ['n', 'c', 'p', 'q', 'Left', 'Right', 'F1', 'Enter']],
  ];
  for (const [face, bar, names] of faces) {
    test(`${face} with the bar ${JSON.stringify(bar)}`, () => assert.deepEqual(shownKeys(face, bar), names));
  }

  test('every key of the pad is on a face, and no face shows a menu letter on the form', () => {
    const onFaces = new Set([...['form', 'more', 'menu'].flatMap((face) => [...padFace(face, LETTERS).keys()])]);
    const { keys: all, menu } = padKeys(LETTERS);
    assert.deepEqual([...all, ...menu].map((key) => key.name).filter((name) => !onFaces.has(name)), []);
    for (const face of ['form', 'more']) assert.ok(LETTERS.every(([letter]) => !padFace(face, LETTERS).has(letter)), face);
  });

  test('Enter takes the highlighted item in the menu, and More goes back from the rest of the keys', () => {
    assert.equal(padFace('form', LETTERS).get('Enter').label, null);
    assert.deepEqual(padFace('menu', LETTERS).get('Enter').label, ['Choose \u23ce', 'Enter: choose the highlighted item']);
    assert.deepEqual(padFace('more', LETTERS).get(MORE).label, ['Back', 'Back to the digits']);
  });

  const taps = [
    // [key, whether a tap on it may change the screen in front]
    ['Enter', true], ['Esc', true], ['F1', true], ['F10', true], ['PgDn', true], ['Home', true], ['n', true], ['q', true],
    ['5', false], ['Tab', false], ['Del', false], ['Left', false], ['Space', false], ['E', false], ['x', false],
  ];
  for (const [name, changes] of taps) {
    test(`a tap on ${name} ${changes ? 'starts' : 'starts no'} quiet time`, () => {
      assert.equal(changesTheScreen(name, LETTERS), changes);
    });
  }
});

describe('the keys the page keeps', () => {
  const press = (key, held = '') =>
    ({ key, ctrlKey: held.includes('c'), altKey: held.includes('a'), metaKey: held.includes('m') });
  const cases = [
    // [key, held (c: Ctrl, a: Alt, m: Meta), on one of the page's controls, where the focus goes]
    ['m', 'c', false, 'controls'], ['M', 'c', false, 'controls'], ['m', 'c', true, 'picture'],
    ['Escape', '', true, 'picture'], ['Escape', '', false, null],
    ['m', '', false, null], ['m', 'ca', false, null], ['m', 'cm', true, null], ['Enter', 'c', false, null],
    ['Tab', '', true, null], ['q', '', true, null],
  ];
  for (const [key, held, onControl, move] of cases) {
    test(`${held.includes('c') ? 'Ctrl+' : ''}${held.includes('a') ? 'Alt+' : ''}${held.includes('m') ? 'Meta+' : ''}${key}` +
         ` on ${onControl ? 'a control' : 'the picture'}`, () => {
      assert.equal(pageKeyMove(press(key, held), onControl), move);
    });
  }
});
