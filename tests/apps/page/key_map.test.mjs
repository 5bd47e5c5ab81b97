// The page's keys under node, no browser (apps/page/keys.js): the key pad's keys, named as the replay
// tool's scripts name them, with their labels and the program's menu letters; and the keys the
// page keeps for itself rather than give to the program.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { describe, test } from 'node:test';
import { padKeys, pageKeyMove } from '../../../apps/page/keys.js';

// The names of keys the program's key names know (src/platform/key_names.h), besides one
// printable character standing for itself.
const named = new Set([...readFileSync(new URL('../../../src/platform/key_names.h', import.meta.url), 'utf8')
  .matchAll(/\{"([A-Za-z0-9]+)", (?:true|false), k\w+(?: \+ \d+)?\}/g)].map((match) => match[1]));

describe('the key pad', () => {
  const { keys, menu } = padKeys([['n', 'New Data'], ['p', 'Phase'], ['q', 'QUIT']]);

  test('has the keys a form and a menu read, Plot (Enter) last', () => {
    assert.deepEqual(keys.map((key) => key.name), [
      '7', '8', '9', '-', 'Backspace', 'Del', '4', '5', '6', '.', 'Ins', 'Tab',
      '1', '2', '3', 'E', 'Up', 'PgDn', '0', 'Left', 'Down', 'Right', 'F1', 'Esc', 'Enter',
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
    ['7', '7', null], ['Del', 'Del', null], ['Backspace', '\u232b', 'Backspace'], ['Tab', 'Tab \u21e5', 'Tab: next field'],
    ['Up', '\u2191', 'Up'], ['Esc', 'Quit', 'Esc: quit'], ['Enter', 'Plot \u23ce', 'Enter: plot'],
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
