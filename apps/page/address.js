// The page's address: the program, adapter and scaling it asks for, what the page says of a
// name it does not know, the adapter links, the keys that type a set-up (?case=5&n=9) into the
// form as a student would type it, the names of the form's fields, and the address of a form's
// values (Copy link, Start again). Plain functions of their arguments: no page, no module.

// Names the page's address has for itself, which no field may take.
const PAGE_NAMES = ['program', 'adapter', 'scale'];
const TAB = [9];
const DEL = [0, 83];  // an extended key: 0, then its scan code
const CLEAR_COUNT = 6;  // Del pulls the rest of the field left: six empty the scattering program's widest
const MAX_LENGTH = 20;

// The scattering program's fields, top to bottom, by the address's names: the names of a
// program whose entry in the module's names gives none (params), until every entry does.
const SCATTERING_PARAMS = ['case', 'mass', 'n', 'dt', 'x0', 'y0', 'vx', 'vy'];
export const paramsOf = (program) => program.params || (program.name === 'scattering' ? SCATTERING_PARAMS : null);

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
export const holdsValues = (search) => [...new URLSearchParams(search).keys()].some((key) => !PAGE_NAMES.includes(key));

// Only what a keyboard types into the form: printable ASCII, at most MAX_LENGTH characters.
const typeable = (value) => value.replace(/[^\x20-\x7e]/g, '').slice(0, MAX_LENGTH);
const clear = (count) => [].concat(...Array(count).fill(DEL));
const typed = (value) => Array.from(typeable(value), (ch) => ch.charCodeAt(0));

// The groups of key codes that type the address's values into a form whose fields' names are
// known before it shows (the scattering program's), a field at a time, as the replay tool's
// "key Del 6", "type VALUE", "key Tab": for each field in order, Del until it is empty and the
// value typed, then Tab to the next; after the last field Tab is back at the first. The names
// as written.
export function keysForNames(search, names) {
  const query = new URLSearchParams(search);
  if (!names.some((name) => query.has(name))) return [];
  const groups = [];
  for (const name of names) {
    if (query.has(name)) groups.push(clear(CLEAR_COUNT), typed(query.get(name)));
    groups.push(TAB);
  }
  return groups.filter((group) => group.length > 0);
}

// The same for the fields the screen shows ({name, width}, top to bottom), the names in any
// case: Del as often as the field is wide; Tab from field to field up to the last one named,
// where the cursor stays (the form may have switches after its fields).
export function keysForFields(search, fields) {
  const asked = new Map();
  for (const [key, value] of new URLSearchParams(search)) asked.set(key.toLowerCase(), value);
  const last = fields.map((field) => asked.has(field.name)).lastIndexOf(true);
  const groups = [];
  for (let i = 0; i <= last; ++i) {
    if (asked.has(fields[i].name)) groups.push(clear(fields[i].width), typed(asked.get(fields[i].name)));
    if (i < last) groups.push(TAB);
  }
  return groups.filter((group) => group.length > 0);
}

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

// The address's names of the fields read from the screen ({label}, top to bottom): the
// program's params, where it has them, else the names the labels give, each once; null when
// the screen shows no such form (not as many fields as params; fewer than two fields, as where
// the fields stand on the labels' colour and only the cursor's cell stands apart).
export function fieldNames(fields, params) {
  if (params) return fields.length === params.length ? params : null;
  if (fields.length < 2) return null;
  const used = new Set(PAGE_NAMES);
  return fields.map((field, i) => {
    const base = nameOfLabel(field.label) || `field${i + 1}`;
    let name = base;
    for (let n = 2; used.has(name); ++n) name = `${base}${n}`;
    used.add(name);
    return name;
  });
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
