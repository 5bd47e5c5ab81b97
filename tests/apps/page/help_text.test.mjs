// The page's own part of its Help (apps/page/help_text.js) says what the user's guide (docs/USER.md)
// and the default program's manual page say: every line, word for word; a program's Help text (its descriptor's)
// read as sections.
//
// usage: node --test help_text.test.mjs   with SCATTER2D_SOURCE_DIR the source tree
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { HELP, helpSections } from '../../../apps/page/help_text.js';

const source = process.env.SCATTER2D_SOURCE_DIR;
assert.ok(source, 'the test needs SCATTER2D_SOURCE_DIR');

const words = (text) => text.replace(/\s+/g, ' ');
// The manual page's text without its requests, escapes as printed.
function manText(roff) {
  const lines = roff.split('\n').filter((line) => !line.startsWith('.') && !line.startsWith("'"));
  return words(lines.join(' ').replace(/\\-/g, '-').replace(/\\\(aq/g, "'").replace(/\\&/g, '').replace(/\\e/g, '\\'));
}

// The default program's folder: the first line of the list.
const defaultFolder = readFileSync(join(source, 'programs', 'list.txt'), 'utf8').split('\n')
  .map((line) => line.trim()).find((line) => line && !line.startsWith('#'));
const manuals = readdirSync(join(source, defaultFolder)).filter((name) => name.endsWith('.1'));
const guide = words(readFileSync(join(source, 'docs', 'USER.md'), 'utf8'));

test('the page\'s part is one section, the page\'s, whose every line stands in the user\'s guide and in the default program\'s manual page', () => {
  assert.deepEqual(HELP.map((section) => section.title), ['The page']);
  assert.equal(manuals.length, 1, `${defaultFolder} has one manual page`);
  const manual = manText(readFileSync(join(source, defaultFolder, manuals[0]), 'utf8'));
  const missing = [];
  for (const line of HELP.flatMap((section) => section.lines)) {
    if (!guide.includes(words(line))) missing.push(`docs/USER.md: ${line}`);
    if (!manual.includes(words(line))) missing.push(`${defaultFolder}/${manuals[0]}: ${line}`);
  }
  assert.deepEqual(missing, []);
});

test('a program\'s Help text is read as its sections, each a heading and its lines', () => {
  assert.deepEqual(helpSections('The form\nTab.\nEnter plots.\n\nThe menu\nQUIT ends.\n'), [
    { title: 'The form', lines: ['Tab.', 'Enter plots.'] }, { title: 'The menu', lines: ['QUIT ends.'] },
  ]);
  assert.deepEqual(helpSections(''), []);
});
