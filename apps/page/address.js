// The page's address: the program, adapter and scaling it asks for, what the page says of a
// name it does not know, the adapter links, the form's items as the program holds them (their
// names in the address, their values), the steps that put a set-up (?case=5&n=9) into the form
// as a student would type it, and the address of a form's values (Copy link, Start again).
// Plain functions of their arguments: no page, no module.

// Names the page's address has for itself, which no field may take.
const PAGE_NAMES = ['program', 'adapter', 'scale'];
const DEL = [0, 83];  // an extended key: 0, then its scan code
// The types of the form's entries, as the screen library has them.
const LABEL = 0, SWITCH = 3;
// What the address may say of a switch (in any case), and what Copy link writes.
const SWITCH_VALUES = new Map([['on', true], ['off', false], ['yes', true], ['no', false], ['true', true],
                               ['false', false], ['1', true], ['0', false]]);
const switchValue = (on) => (on ? 'on' : 'off');

const lower = (search, name) => (new URLSearchParams(search).get(name) || '').toLowerCase();
// The program the address names ('' for the default one), its adapter, and whether the picture
// keeps to whole factors (?scale=integer).
export const askedProgram = (search) => lower(search, 'program');
export const askedAdapter = (search) => lower(search, 'adapter');
export const wholeFactorsOnly = (search) => lower(search, 'scale') === 'integer';

// "a", "a" and "b", "a", "b" and "c"
export function quoted(names) {
  const list = names.map((name) => `"${name}"`);
  return list.length < 2 ? list.join('') : `${list.slice(0, -1).join(', ')} and ${list[list.length - 1]}`;
}

// The program and the adapter to run from the module's names ({programs, adapters}, the
// defaults first) for the address's, with what the page says of a name it does not have.
export function choose({ programs, adapters }, search) {
  const asked = askedProgram(search), adapter = askedAdapter(search);
  const names = (list) => quoted(list.map((each) => each.name));
  const lines = [];
  const program = programs.find((each) => each.name === asked) || programs[0];
  if (asked && program.name !== asked) {
    const other = programs[1] || programs[0];
    lines.push(`There is no program "${asked}" here: running the ${program.title} instead. ` +
               `The programs are ${names(programs)} (?program=${other.name} in the address).`);
  }
  const inUse = adapters.find((each) => each.name === adapter) || adapters[0];
  if (adapter && inUse.name !== adapter) {
    lines.push(`There is no graphics adapter "${adapter}": showing ${inUse.label} instead. ` +
               `The adapters are ${names(adapters)} (?adapter=cga in the address).`);
  }
  return { program, adapter: inUse, lines, isDefault: program === programs[0] };
}

// The adapter links: {href, label, current} for each adapter, keeping the program (when it is
// not the default) and the scaling.
export function adapterLinks({ adapters }, { program, adapter, isDefault }, search) {
  return adapters.map(({ name, label }) => {
    const choice = new URLSearchParams();
    choice.set('adapter', name);
    if (!isDefault) choice.set('program', program.name);
    if (wholeFactorsOnly(search)) choice.set('scale', 'integer');
    return { href: '?' + choice.toString(), label, current: name === adapter.name };
  });
}

// The program links: {href, label, current} for each program, by its title, keeping the
// adapter and the scaling (not the set-up, which is the program's own).
export function programLinks({ programs }, { program, adapter }, search) {
  return programs.map(({ name, title }, i) => {
    const choice = new URLSearchParams();
    if (i > 0) choice.set('program', name);
    if (askedAdapter(search)) choice.set('adapter', adapter.name);
    if (wholeFactorsOnly(search)) choice.set('scale', 'integer');
    return { href: '?' + choice.toString(), label: title, current: name === program.name };
  });
}

// Whether the address holds values for the form (any name but the page's own).
export const holdsValues = (search) => [...new URLSearchParams(search).keys()].some((key) => !PAGE_NAMES.includes(key.toLowerCase()));

// A field's name in the address, from its label: the symbol after the label's last comma
// ("Spring constant, k =" gives "k", "Smallest b, bMin =" gives "bmin"), else the label's
// words without what stands in brackets ("Case (1-7) =" gives "case", "Step cap =" gives
// "step-cap"); lower case, so that ?F= and ?f= are one.
export function nameOfLabel(label) {
  let text = label.replace(/=\s*$/, '');
  const comma = text.lastIndexOf(',');
  if (comma >= 0) text = text.slice(comma + 1);
  return text.replace(/\([^)]*\)/g, ' ').trim().toLowerCase().replace(/[^a-z0-9]+/g, '-').replace(/^-+|-+$/g, '');
}

// The form's input items as the program holds them, from the module's record of the form
// ({editing, items: [[type, row, column, text]...]}, the input items first, then the labels)
// and the program's params (the address's names of its input items in order): {number (the
// entry), kind ('field' or 'switch'), name, label (the labels before it on its row, after the
// item before it), unit (the labels after the last item of a row), width, value (a field's
// text without the blanks after it; a switch's "on" or "off")}; null for no form. An item
// beyond the params is named by its label: the symbol after the label's last comma, else the
// label's words (nameOfLabel), each name once.
export function formItems(form, params = []) {
  if (!form) return null;
  const entries = form.items.map(([type, row, column, text], i) => ({ number: i + 1, type, row, column, text }));
  const inputs = entries.filter((entry) => entry.type !== LABEL);
  const labels = entries.filter((entry) => entry.type === LABEL);
  const used = new Set([...PAGE_NAMES, ...params.slice(0, inputs.length)]);
  return inputs.map((entry, i) => {
    const onRow = (from, to) => labels.filter(({ row, column }) => row === entry.row && column > from && column < to)
      .sort((a, b) => a.column - b.column).map(({ text }) => text.trim()).join(' ');
    const before = inputs.filter(({ row, column }) => row === entry.row && column < entry.column);
    const after = inputs.filter(({ row, column }) => row === entry.row && column > entry.column);
    const label = onRow(Math.max(0, ...before.map(({ column }) => column)), entry.column);
    let name = params[i];
    if (!name) {
      const base = nameOfLabel(label) || `field${i + 1}`;
      name = base;
      for (let n = 2; used.has(name); ++n) name = `${base}${n}`;
      used.add(name);
    }
    const kind = entry.type === SWITCH ? 'switch' : 'field';
    return {
      number: entry.number, kind, name, label, unit: after.length === 0 ? onRow(entry.column, Infinity) : '',
      width: entry.text.length, value: kind === 'switch' ? switchValue(entry.text === 'T') : entry.text.trimEnd(),
    };
  });
}

// The form's values by the address's names, in the form's order.
export const valuesOf = (items) => Object.fromEntries(items.map(({ name, value }) => [name, value]));

// The characters a key types into a field: those the form takes (a space to "}"), as they are.
const typeable = (value) => value.replace(/[^\x20-\x7d]/g, '');
const codes = (text) => Array.from(text, (ch) => ch.charCodeAt(0));

// The steps that put the address's values into the form's items (formItems), the names in any
// case and order, as the student would type them: for each field named, in the form's order, a
// click on its first character (it goes to the field directly, wherever the cursor is), Del
// as often as the field is wide (it empties it) and the value typed as far as it fits (a
// field holds its width: past it the form would go on into the next field); a switch named
// is clicked where it is not as asked (on or off; yes/no, true/false and 1/0 too). Then the
// cursor back at the first character of the first field, where the form starts. Steps:
// {click: entry} or {keys: [key codes]}; notes: what the page says of a value that did not go
// in as written, and of a name that is no item of the form.
export function setUpSteps(search, items) {
  const asked = new Map();
  for (const [key, value] of new URLSearchParams(search)) {
    if (!PAGE_NAMES.includes(key.toLowerCase())) asked.set(key.toLowerCase(), { key, value });
  }
  const steps = [], notes = [];
  for (const item of items) {
    if (!asked.has(item.name)) continue;
    const { key, value } = asked.get(item.name);
    asked.delete(item.name);
    if (item.kind === 'switch') {
      const on = SWITCH_VALUES.get(value.trim().toLowerCase());
      if (on === undefined) {
        notes.push(`The address's ${key}=${value} is neither on nor off: "${item.label}" stays ${item.value}.`);
      } else if (switchValue(on) !== item.value) {
        steps.push({ click: item.number });
      }
      continue;
    }
    const typed = typeable(value), held = typed.slice(0, item.width);
    if (typed.length > item.width) {
      notes.push(`The address's ${key}=${value} is longer than its field (${item.width} characters): the form holds ${held}.`);
    } else if (typed !== value) {
      notes.push(`The address's ${key} has characters that no key types into the form: the form holds ${held}.`);
    }
    steps.push({ click: item.number }, { keys: Array(item.width).fill(DEL).flat() });
    if (held) steps.push({ keys: codes(held) });
  }
  const first = items.find((item) => item.kind === 'field');
  if (steps.length > 0 && first) steps.push({ click: first.number });
  const unknown = [...asked.values()].map(({ key }) => key);
  if (unknown.length > 0) {
    notes.push(`The form has no item ${quoted(unknown)}: its items are ${quoted(items.map(({ name }) => name))}.`);
  }
  return { steps, notes };
}

// The set-up in words, for a printed page: the program's title, each item's label, value and
// unit (a switch's label and yes or no), and the address that opens the page with the same
// set-up.
export function setUpInWords(title, items, address) {
  const lines = items.map(({ kind, label, value, unit }) => (
    kind === 'switch' ? `${label}: ${value === 'on' ? 'yes' : 'no'}` : [label, value.trim(), unit].filter(Boolean).join(' ')));
  return [title, ...lines, `Opened with these values: ${address}`].join('\n');
}

// The address `href` with the values ({name: value}, in order) and the program and adapter of
// the address it was opened with (`search`).
export function addressOf(href, search, values) {
  const query = new URLSearchParams(search);
  const next = new URLSearchParams();
  for (const key of ['program', 'adapter']) if (query.has(key)) next.set(key, query.get(key));
  for (const [name, value] of Object.entries(values)) next.set(name, value);
  return href.split(/[?#]/)[0] + '?' + next.toString();
}
