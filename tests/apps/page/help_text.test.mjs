// The page's Help says what the README and the manual page say: every line of its texts
// (apps/page/help_text.js) stands in both, word for word.
//
// usage: node --test help_text.test.mjs   with SCATTER2D_SOURCE_DIR the source tree
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { HELP } from '../../../apps/page/help_text.js';

const source = process.env.SCATTER2D_SOURCE_DIR;
assert.ok(source, 'the test needs SCATTER2D_SOURCE_DIR');

const words = (text) => text.replace(/\s+/g, ' ');
// The manual page's text without its requests, escapes as printed.
function manText(roff) {
  const lines = roff.split('\n').filter((line) => !line.startsWith('.') && !line.startsWith("'"));
  return words(lines.join(' ').replace(/\\-/g, '-').replace(/\\\(aq/g, "'").replace(/\\&/g, '').replace(/\\e/g, '\\'));
}

const readme = words(readFileSync(join(source, 'README.md'), 'utf8'));
const manual = manText(readFileSync(join(source, 'programs', 'scattering', 'scatter2d.1'), 'utf8'));
const lines = HELP.flatMap((section) => section.lines);

test('the Help has the form, the menu, the seven force fields, the numbers and the page', () => {
  assert.deepEqual(HELP.map((section) => section.title),
                   ['The form', 'The menu', 'The seven force fields', 'The numbers', 'The page']);
  assert.equal(HELP[2].lines.length, 7);
});

test('every line of the Help stands in the README and in the manual page', () => {
  const missing = [];
  for (const line of lines) {
    if (!readme.includes(words(line))) missing.push(`README.md: ${line}`);
    if (!manual.includes(words(line))) missing.push(`programs/scattering/scatter2d.1: ${line}`);
  }
  assert.deepEqual(missing, []);
});
