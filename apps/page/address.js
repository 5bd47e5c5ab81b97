// The set-up in the address: ?case=5&n=9&dt=0.1 (any of case, mass, n, dt, x0, y0, vx, vy for
// the scattering program; for another program the names its labels give, as
// ?program=oscillator&k=9&dt=0.02) is typed into the form at the start as a student would
// type it; Copy link puts the form's values, as the screen shows them, into such an address; Start again starts with the values
// the form held when the program ended.

const NAMES = ['case', 'mass', 'n', 'dt', 'x0', 'y0', 'vx', 'vy'];
const TAB = [9];
const DEL = [0, 83];  // an extended key: 0, then its scan code
const CLEAR_COUNT = 6;  // Del pulls the rest of the field left: six empty the widest field
const MAX_LENGTH = 20;
const FORM_WAIT = 15000;  // ms: how long the set-up waits for another program's form to show
const query = new URLSearchParams(location.search);

// Only what a keyboard types into the form: printable ASCII.
const typeable = (value) => value.replace(/[^\x20-\x7e]/g, '').slice(0, MAX_LENGTH);

// The program that runs (the module's name for it, once it has told its names).
function runningProgram() {
  const module = window.Module;
  return module && module.calledRun && module.arguments ? module.arguments[0] : null;
}

// The keys that type the address's values into the scattering program's form, a field at a
// time (as the replay tool's "key Del 6", "type VALUE", "key Tab"): for each field in order,
// Del until it is empty and the value typed, then Tab to the next; after the last field Tab
// is back at the first.
function scatteringKeys() {
  if (!NAMES.some((name) => query.has(name))) return [];
  const groups = [];
  for (const name of NAMES) {
    if (query.has(name)) {
      const value = typeable(query.get(name));
      groups.push([].concat(...Array(CLEAR_COUNT).fill(DEL)));
      if (value !== '') groups.push(Array.from(value, (ch) => ch.charCodeAt(0)));
    }
    groups.push(TAB);
  }
  return groups;
}

// The same for another program's form, whose fields (their names and widths) the screen shows:
// the names in any case; Del as often as the field is wide; Tab from field to field up to the
// last one named, where the cursor stays (the form may have switches after its fields).
function formKeys(fields) {
  const asked = new Map();
  for (const [key, value] of query) asked.set(key.toLowerCase(), value);
  const last = fields.map((field) => asked.has(field.name)).lastIndexOf(true);
  const groups = [];
  for (let i = 0; i <= last; ++i) {
    if (asked.has(fields[i].name)) {
      const value = typeable(asked.get(fields[i].name));
      groups.push([].concat(...Array(fields[i].width).fill(DEL)));
      if (value !== '') groups.push(Array.from(value, (ch) => ch.charCodeAt(0)));
    }
    if (i < last) groups.push(TAB);
  }
  return groups;
}

// Types the groups of keys one by one, each once the key buffer has room for it.
function typeKeys(groups) {
  const module = window.Module;
  if (groups.length === 0) return;
  if (!module || !module.calledRun || typeof module._scatter2d_type_keys !== 'function') {
    setTimeout(() => typeKeys(groups), 20);
    return;
  }
  module.scatter2dKeys = groups[0];
  if (module._scatter2d_type_keys() === 0) {
    setTimeout(() => typeKeys(groups), 20);
    return;
  }
  typeKeys(groups.slice(1));
}

// The set-up once the program runs: the scattering program's at once, another program's once
// its form is on the screen (for a while after the start; where the screen lets no field be
// told apart, none).
function setUp(since = null) {
  if ([...query.keys()].every((key) => ['program', 'adapter', 'scale'].includes(key))) return;
  const program = runningProgram();
  if (program === 'scattering') {
    typeKeys(scatteringKeys());
    return;
  }
  const fields = program !== null && window.scatter2dScreen ? window.scatter2dScreen.formFields() : null;
  if (fields !== null) {
    typeKeys(formKeys(fields));
    return;
  }
  const started = program === null ? null : since ?? Date.now();
  if (started === null || Date.now() - started < FORM_WAIT) setTimeout(() => setUp(started), 50);
}

// This page's address with the form's values (and the program and adapter it has).
function addressOf(values) {
  const next = new URLSearchParams();
  for (const key of ['program', 'adapter']) if (query.has(key)) next.set(key, query.get(key));
  for (const [name, value] of Object.entries(values)) next.set(name, value);
  return location.href.split(/[?#]/)[0] + '?' + next.toString();
}

function currentValues() {
  if (!window.scatter2dScreen) return null;
  return window.scatter2dScreen.formValues();
}

const copyButton = document.querySelector('[data-action="copy-link"]');
if (copyButton) {
  copyButton.addEventListener('click', async function () {
    this.blur();
    // Where the screen shows no form to read (no field told apart, as on a two-colour
    // adapter), the address as it was opened.
    const values = currentValues();
    const link = values === null ? location.href : addressOf(values);
    copyButton.dataset.link = link;
    try {
      await navigator.clipboard.writeText(link);
      copyButton.textContent = values === null ? 'Link copied (the address as opened)' : 'Link copied';
    } catch {
      window.prompt('Copy this link:', link);
    }
    setTimeout(() => { copyButton.textContent = 'Copy link'; }, 3000);
  });
}

// The values the form held when the program ended, for Start again.
let endValues = null;
window.addEventListener('scatter2d-end', () => {
  endValues = window.scatter2dScreen ? window.scatter2dScreen.lastFormValues() : null;
});
window.scatter2dStartAgainAddress = () => (endValues ? addressOf(endValues) : location.href);

setUp();
