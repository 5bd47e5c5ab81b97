// The form as the page sees it, read from the screen (screen_text.js): #screen-text kept up to
// date for screen readers (and, during a beam, how far it is); the screen in front told to the
// key pad; the set-up in words for a printed page; the set-up in the address typed into the
// form at the start (address.js); Copy link, the form's values, as the screen shows them, in
// such an address (on the clipboard, else selected in a field of the page); Start again, the
// address of the values the form held when the program ended.
import { onProgramEnd, runningProgram, screenRuns, showFormValues, typeKeys, watchBeam } from './bridge.js';
import { addressOf, fieldNames, holdsValues, keysForFields, keysForNames, paramsOf } from './address.js';
import { TOP_BAR_BOTTOM, asRuns, beamInWords, describe, readForm, readTopBar, setUpInWords } from './screen_text.js';

const FORM_WAIT = 15000;  // ms: how long the set-up waits for the form to show

// canvas: #screen; text: #screen-text; inWords: where the set-up stands in words; screen(kind,
// bar): told of the screen in front ('menu' or 'form') and the texts on its top bar. The
// answer's started(program) is told of the program that runs (its entry in the module's
// names) before it starts.
export function readTheForm({ canvas, text, inWords, copyButton, linkField, screen }) {
  let params = null, title = '';
  // The runs of text on the top bar and in the form (the left half), read anew only when
  // something was drawn since; null before the program runs.
  let runs = null;
  function readRuns() {
    const fresh = screenRuns(TOP_BAR_BOTTOM, Math.floor(canvas.width / 2));
    if (fresh) runs = asRuns(fresh);
    return fresh === null ? null : runs;
  }

  // The form's fields as the screen shows them, top to bottom: {name, value, width} with the
  // address's names; null when the screen shows no such form.
  function formFields() {
    const shown = readRuns();
    const fields = shown && readForm(shown, canvas.width);
    const names = fields && fieldNames(fields, params);
    return names && fields.map((field, i) => ({ ...field, name: names[i], value: field.value.trim(), width: field.cells.length }));
  }
  const valuesOf = (fields) => fields && Object.fromEntries(fields.map(({ name, value }) => [name, value]));
  const formValues = () => valuesOf(formFields());
  showFormValues(formValues);

  // The values last seen on the screen while the program ran (the end may clear the screen),
  // noted too before a key reaches the program (Esc may end it at once).
  let lastValues = null;
  const noteValues = () => { lastValues = formValues() || lastValues; };
  let seen = null;  // where the blinking cursor was last seen
  // The beam being plotted ({projectile, count}), told anew at most once a second.
  let beam = null, beamTold = -Infinity;
  watchBeam((projectile, count) => {
    if (projectile === 1) beamTold = -Infinity;
    beam = projectile < count ? { projectile, count } : null;
  });
  const say = (element, words) => { if (element.textContent !== words) element.textContent = words; };
  setInterval(() => {
    const fields = formFields();
    lastValues = valuesOf(fields) || lastValues;
    if (runs === null) return;
    const bar = readTopBar(runs);
    screen(bar.highlighted ? 'menu' : 'form', bar.runs.map((run) => run.text.trim()));
    const now = describe(runs, canvas.width, seen);
    seen = now.seen;
    if (!beam) say(text, now.text);
    else if (performance.now() - beamTold >= 1000) {
      beamTold = performance.now();
      say(text, beamInWords(beam));
    }
    say(inWords, fields ? setUpInWords(title, fields, addressOf(location.href, search, lastValues)) : '');
  }, 100);
  window.addEventListener('keydown', noteValues, true);

  // The set-up: the groups of keys typed one by one, each once the key buffer has room for it;
  // into a form whose names the page knows before it shows (the scattering program's, while
  // the module's names give none) at once, else once the form is on the screen (for a while
  // after the start; where the screen lets no field be told apart, none).
  const search = location.search;
  // (Never at once: told of the program before it starts, the page types once it runs.)
  function type(groups) {
    setTimeout(() => {
      while (groups.length > 0 && typeKeys(groups[0])) groups = groups.slice(1);
      if (groups.length > 0) type(groups);
    }, 20);
  }
  function setUp(since = null) {
    const fields = formFields();
    if (fields) type(keysForFields(search, fields));
    else if (since === null || Date.now() - since < FORM_WAIT) {
      setTimeout(() => setUp(runningProgram() === null ? null : since ?? Date.now()), 50);
    }
  }
  function started(program) {
    params = paramsOf(program);
    title = program.title;
    if (!holdsValues(search)) return;
    if (!program.params && params) type(keysForNames(search, params));
    else setUp();
  }

  // Copy link: where the screen shows no form to read (no field told apart, as on a
  // two-colour adapter), the address as it was opened.
  // Without a clipboard (a page served over plain http) the link stands selected in a field
  // below, for the student to copy.
  copyButton.addEventListener('click', async () => {
    const values = formValues();
    const link = values === null ? location.href : addressOf(location.href, search, values);
    copyButton.dataset.link = link;
    try {
      await navigator.clipboard.writeText(link);
      copyButton.textContent = values === null ? 'Link copied (the address as opened)' : 'Link copied';
    } catch {
      const field = linkField.querySelector('input');
      linkField.hidden = false;
      field.value = link;
      field.focus();
      field.select();
      copyButton.textContent = 'Copy the link below';
    }
    setTimeout(() => { copyButton.textContent = 'Copy link'; }, 3000);
  });

  // Start again: the values the form held when the program ended, else the address as opened.
  let endValues = null;
  onProgramEnd(() => { endValues = lastValues; });
  return { started, startAgainAddress: () => (endValues ? addressOf(location.href, search, endValues) : location.href) };
}
