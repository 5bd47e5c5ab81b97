// The set-up in the address: ?case=5&n=9&dt=0.1 (any of case, mass, n, dt, x0, y0, vx, vy) is
// typed into the form at the start as a student would type it; Copy link puts the form's
// values, as the screen shows them, into such an address; Start again starts with the values
// the form held when the program ended.

const NAMES = ['case', 'mass', 'n', 'dt', 'x0', 'y0', 'vx', 'vy'];
const TAB = [9];
const DEL = [0, 83];  // an extended key: 0, then its scan code
const CLEAR_COUNT = 6;  // Del pulls the rest of the field left: six empty the widest field
const MAX_LENGTH = 20;
const query = new URLSearchParams(location.search);
const program = (query.get('program') || 'scattering').toLowerCase();

// The keys that type the address's values, a field at a time (as the replay tool's "key Del 6",
// "type VALUE", "key Tab"): for each field in order, Del until it is empty and the value typed,
// then Tab to the next; after the last field Tab is back at the first.
function setUpKeys() {
  if (program !== 'scattering' || !NAMES.some((name) => query.has(name))) return [];
  const groups = [];
  for (const name of NAMES) {
    if (query.has(name)) {
      // Only what a keyboard types into the form: printable ASCII.
      const value = query.get(name).replace(/[^\x20-\x7e]/g, '').slice(0, MAX_LENGTH);
      groups.push([].concat(...Array(CLEAR_COUNT).fill(DEL)));
      if (value !== '') groups.push(Array.from(value, (ch) => ch.charCodeAt(0)));
    }
    groups.push(TAB);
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

// This page's address with the form's values (and the program and adapter it has).
function addressOf(values) {
  const next = new URLSearchParams();
  for (const key of ['program', 'adapter']) if (query.has(key)) next.set(key, query.get(key));
  for (const name of NAMES) if (values[name] !== undefined) next.set(name, values[name]);
  return location.href.split(/[?#]/)[0] + '?' + next.toString();
}

function currentValues() {
  if (program !== 'scattering' || !window.scatter2dScreen) return null;
  return window.scatter2dScreen.formValues();
}

const copyButton = document.querySelector('[data-action="copy-link"]');
if (copyButton) {
  copyButton.addEventListener('click', async function () {
    this.blur();
    // Where the screen shows no form to read (another program, a two-colour adapter), the
    // address as it was opened.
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
  endValues = program === 'scattering' && window.scatter2dScreen ? window.scatter2dScreen.lastFormValues() : null;
});
window.scatter2dStartAgainAddress = () => (endValues ? addressOf(endValues) : location.href);

typeKeys(setUpKeys());
