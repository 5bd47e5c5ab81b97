// The screen as text for screen readers (#screen-text): the top bar, the field being edited
// and the menu's highlighted item, read from the characters the program has drawn.
//
// The graphics library remembers every character it draws and where (its character map);
// this module reads that map, never the program's own variables. It also gives the other
// modules the form's values as the screen shows them (window.scatter2dScreen.formValues()).

// The scattering program's fields, top to bottom, by the names of the page's address.
const FIELD_NAMES = ['case', 'mass', 'n', 'dt', 'x0', 'y0', 'vx', 'vy'];
// Names the page's address has for itself, which no field may take.
const PAGE_NAMES = ['program', 'adapter', 'scale'];
const TOP_BAR_BOTTOM = 12;  // text whose top is above this line stands on the top bar

// The runs of text on the top bar and in the form (the left half): { x, y, size, ink, paper,
// text }, top to bottom; read anew only when something was drawn since.
let runsSeen = null;
function readRuns() {
  const module = window.Module;
  if (!module || !module.calledRun || typeof module._scatter2d_screen_text !== 'function') return null;
  const width = document.getElementById('screen').width;
  if (module._scatter2d_screen_text(TOP_BAR_BOTTOM, Math.floor(width / 2)) >= 0) {
    runsSeen = JSON.parse(module.scatter2dReply).map(([x, y, size, ink, paper, text]) =>
      ({ x, y, size, ink, paper, text }));
  }
  return runsSeen;
}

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

// The form: its rows, each with the label before every field and the field's cells. A field is
// text on another paper than the row's first text (the label), and the cursor is the one cell
// of a field whose colours are the field's swapped.
function readForm(runs, width) {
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
        field = { y, x: run.x, end: run.x, label: joined(label).trim(), cells: [], runs: [] };
        label = [];
      }
      field.runs.push(run);
      for (let i = 0; i < run.text.length; ++i) field.cells.push({ ch: run.text[i], ink: run.ink, paper: run.paper });
      field.end = run.x + 8 * run.size * run.text.length;
    }
    close();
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
function readTopBar(runs) {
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

let lastCursor = null;  // { y, x, at }: the cursor is drawn only half the time (it blinks)

function describe() {
  const runs = readRuns();
  if (runs === null) return null;
  const canvas = document.getElementById('screen');
  const bar = readTopBar(runs);
  const lines = [];
  if (bar.highlighted) {
    lastCursor = null;
    lines.push('Menu: ' + bar.runs.map((run) => run.text.trim()).join(', ') + '.');
    lines.push('Highlighted: ' + bar.highlighted.text.trim() + '.');
    return lines.join('\n');
  }
  lines.push('Top bar: ' + joined(bar.runs));
  const fields = readForm(runs, canvas.width);
  let editing = fields.find((field) => field.cursor >= 0);
  if (editing) {
    lastCursor = { y: editing.y, x: editing.x, at: editing.cursor };
  } else if (lastCursor) {
    editing = fields.find((field) => field.y === lastCursor.y && field.x === lastCursor.x);
    if (editing) editing = { ...editing, cursor: lastCursor.at };
  }
  if (editing) {
    lines.push('Field: ' + editing.label + ' ' + editing.value.trimEnd() + ' (cursor at character ' +
               (editing.cursor + 1) + ' of ' + editing.cells.length + ').');
  }
  return lines.join('\n');
}

// A field's name in the address, from its label: the symbol after the label's last comma
// ("Spring constant, k =" gives "k", "Smallest b, bMin =" gives "bmin"), else the label's
// words without what stands in brackets ("Case (1-7) =" gives "case", "Step cap =" gives
// "step-cap"); lower case, so that ?F= and ?f= are one.
function nameOfLabel(label) {
  let text = label.replace(/=\s*$/, '');
  const comma = text.lastIndexOf(',');
  if (comma >= 0) text = text.slice(comma + 1);
  return text.replace(/\([^)]*\)/g, ' ').trim().toLowerCase().replace(/[^a-z0-9]+/g, '-').replace(/^-+|-+$/g, '');
}

// The form's fields as the screen shows them, top to bottom: { name, value, width } with the
// address's names (the scattering program's own eight; for another program the names its
// labels give, each once); null when the screen shows no such form.
function formFields() {
  const runs = readRuns();
  if (runs === null) return null;
  const fields = readForm(runs, document.getElementById('screen').width);
  const program = window.Module.arguments && window.Module.arguments[0];
  let names;
  if (program === 'scattering') {
    if (fields.length !== FIELD_NAMES.length) return null;
    names = FIELD_NAMES;
  } else {
    // Where the fields stand on the labels' colour (the two-colour adapters) only the cursor's
    // cell stands apart, a single "field": no form that can be read.
    if (fields.length < 2) return null;
    const used = new Set(PAGE_NAMES);
    names = fields.map((field, i) => {
      const base = nameOfLabel(field.label) || `field${i + 1}`;
      let name = base;
      for (let n = 2; used.has(name); ++n) name = `${base}${n}`;
      used.add(name);
      return name;
    });
  }
  return fields.map((field, i) => ({ name: names[i], value: field.value.trim(), width: field.cells.length }));
}

// The form's values as the screen shows them, by the address's names, in the form's order;
// null when the screen shows no such form.
function formValues() {
  const fields = formFields();
  if (fields === null) return null;
  const values = {};
  for (const { name, value } of fields) values[name] = value;
  return values;
}

// The values last seen on the screen while the program ran (the end may clear the screen).
let lastValues = null;
function noteValues() {
  try {
    lastValues = formValues() || lastValues;
  } catch (error) {
    // no program yet
  }
}

function update() {
  noteValues();
  const element = document.getElementById('screen-text');
  let text = null;
  try {
    text = describe();
  } catch (error) {
    text = null;
  }
  if (element && text !== null && element.textContent !== text) element.textContent = text;
}

setInterval(update, 100);

// Before a key reaches the program, the values it had (Esc may end the program at once).
window.addEventListener('keydown', noteValues, true);

window.scatter2dScreen = { formFields, formValues, lastFormValues: () => lastValues, FIELD_NAMES };
