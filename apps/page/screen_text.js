// The screen as text, from the characters the program has drawn: the top bar, the form's
// fields (label, value, cursor) and the menu's highlighted item. The graphics library
// remembers every character it draws and where (its character map); the page reads that map
// (runs of text: {x, y, size, ink, paper, text}), never the program's own variables. Plain
// functions of the runs: no page, no module.

export const TOP_BAR_BOTTOM = 12;  // text whose top is above this line stands on the top bar

// The module's runs ([x, y, size, ink, paper, text]) as records.
export const asRuns = (list) => list.map(([x, y, size, ink, paper, text]) => ({ x, y, size, ink, paper, text }));

// Runs side by side (the next starts where the last ends) as one text.
function joined(runs) {
  let text = '', end = null;
  for (const run of runs) {
    if (end !== null && run.x > end) text += ' ';
    text += run.text;
    end = run.x + 8 * run.size * run.text.length;
  }
  return text;
}

// The form's fields in the left half of a screen `width` wide, top to bottom: {y, x, label,
// value, cells, cursor, unit}, cursor -1 where it is not in the field, unit the text after the
// last field of a row ('' where there is none). A field is text on another
// paper than the row's first text (the label), and the cursor is the one cell of a field whose
// colours are the field's swapped.
export function readForm(runs, width) {
  const rows = new Map();
  for (const run of runs) {
    if (run.y < TOP_BAR_BOTTOM || run.x >= width / 2) continue;
    if (!rows.has(run.y)) rows.set(run.y, []);
    rows.get(run.y).push(run);
  }
  const fields = [];
  for (const [y, row] of [...rows.entries()].sort((a, b) => a[0] - b[0])) {
    row.sort((a, b) => a.x - b.x);
    const labelPaper = row[0].paper;
    let label = [], field = null;
    const close = () => {
      if (field) fields.push(field);
      field = null;
    };
    for (const run of row) {
      if (run.paper === labelPaper && run.ink !== labelPaper) {
        close();
        label.push(run);
        continue;
      }
      const adjacent = field && run.x === field.end;
      if (!adjacent) {
        close();
        field = { y, x: run.x, end: run.x, label: joined(label).trim(), cells: [], unit: '' };
        label = [];
      }
      for (let i = 0; i < run.text.length; ++i) field.cells.push({ ch: run.text[i], ink: run.ink, paper: run.paper });
      field.end = run.x + 8 * run.size * run.text.length;
    }
    close();
    if (fields.length > 0 && fields[fields.length - 1].y === y) fields[fields.length - 1].unit = joined(label).trim();
  }
  // The fields' own paper is the one most of their cells stand on; the cursor is the cell of a
  // field on another paper (the field's colours swapped).
  const papers = new Map();
  for (const field of fields) for (const cell of field.cells) papers.set(cell.paper, (papers.get(cell.paper) || 0) + 1);
  const fieldPaper = [...papers.entries()].sort((a, b) => b[1] - a[1])[0]?.[0];
  for (const field of fields) {
    field.value = field.cells.map((cell) => cell.ch).join('');
    field.cursor = field.cells.findIndex((cell) => cell.paper !== fieldPaper);
  }
  return fields;
}

// The top bar: its runs left to right; the highlighted one is the single run whose colours are
// those of the other buttons swapped. Blanks (a space between the buttons, or drawn in the
// paper's own colour) say nothing and are left out.
export function readTopBar(runs) {
  const bar = runs.filter((run) => run.y < TOP_BAR_BOTTOM && run.ink !== run.paper && run.text.trim() !== '')
    .sort((a, b) => a.x - b.x);
  const pairs = new Map();
  for (const run of bar) {
    const key = run.ink + '/' + run.paper;
    pairs.set(key, (pairs.get(key) || 0) + 1);
  }
  let highlighted = null;
  for (const run of bar) {
    if (pairs.get(run.ink + '/' + run.paper) === 1 && pairs.get(run.paper + '/' + run.ink) >= 1) highlighted = run;
  }
  return { runs: bar, highlighted };
}

// The screen as text: the menu and its highlighted item, or the top bar and the field being
// edited. The cursor is drawn only half the time (it blinks): `seen` is where it was last seen
// ({y, x, at}, or null), and the answer's `seen` where it is now to be remembered.
export function describe(runs, width, seen) {
  const bar = readTopBar(runs);
  if (bar.highlighted) {
    return { seen: null, text: `Menu: ${bar.runs.map((run) => run.text.trim()).join(', ')}.\n` +
                              `Highlighted: ${bar.highlighted.text.trim()}.` };
  }
  const lines = ['Top bar: ' + joined(bar.runs)];
  const fields = readForm(runs, width);
  let editing = fields.find((field) => field.cursor >= 0);
  if (editing) {
    seen = { y: editing.y, x: editing.x, at: editing.cursor };
  } else if (seen) {
    editing = fields.find((field) => field.y === seen.y && field.x === seen.x);
    if (editing) editing = { ...editing, cursor: seen.at };
  }
  if (editing) {
    lines.push('Field: ' + editing.label + ' ' + editing.value.trimEnd() + ' (cursor at character ' +
               (editing.cursor + 1) + ' of ' + editing.cells.length + ').');
  }
  return { seen, text: lines.join('\n') };
}

// How far the beam is, in words.
export const beamInWords = ({ projectile, count }) => `Plotting projectile ${projectile} of ${count}.`;
