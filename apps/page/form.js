// The form as the page sees it: #screen-text kept up to date for screen readers, from the
// screen (screen_text.js; during a beam, how far it is); the screen in front told to the key
// pad; the values the form holds, item by item, from the program's own record of it
// (address.js): the set-up in words for a printed page, Copy link (on the clipboard, else
// selected in a field of the page) and Start again (the values the form held when the program
// ended); and the set-up in the address put into the form at the start, each value into its
// field directly.
import { formRecord, goToItem, onProgramEnd, runningProgram, screenRuns, showFormValues, typeKeys, watchBeam } from './bridge.js';
import { addressOf, formItems, holdsValues, setUpInWords, setUpSteps, valuesOf } from './address.js';
import { TOP_BAR_BOTTOM, asRuns, beamInWords, describe, readTopBar } from './screen_text.js';

const FORM_WAIT = 15000;  // ms: how long the set-up waits for the form to show

// canvas: #screen; text: #screen-text; inWords: where the set-up stands in words; notice(lines):
// says something on the page; screen(kind, bar): told of the screen in front ('menu' or
// 'form') and the texts on its top bar. The answer's started(program) is told of the program
// that runs (its entry in the module's names) before it starts.
export function readTheForm({ canvas, text, inWords, copyButton, linkField, notice, screen }) {
  let params = [], title = '';
  // The runs of text on the top bar and in the form (the left half), read anew only when
  // something was drawn since; null before the program runs.
  let runs = null;
  function readRuns() {
    const fresh = screenRuns(TOP_BAR_BOTTOM, Math.floor(canvas.width / 2));
    if (fresh) runs = asRuns(fresh);
    return fresh === null ? null : runs;
  }

  // The form's input items as the program holds them (address.js), and their values by the
  // address's names; null before the program has run a form.
  const items = () => formItems(formRecord(), params);
  const formValues = () => {
    const list = items();
    return list && valuesOf(list);
  };
  showFormValues(formValues);

  // The values last read while the program ran, noted too before a key reaches the program
  // (Esc may end it at once).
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
    const list = items();
    if (list) lastValues = valuesOf(list);
    if (readRuns() === null) return;
    const bar = readTopBar(runs);
    screen(bar.highlighted ? 'menu' : 'form', bar.runs.map((run) => run.text.trim()));
    const now = describe(runs, canvas.width, seen);
    seen = now.seen;
    if (!beam) say(text, now.text);
    else if (performance.now() - beamTold >= 1000) {
      beamTold = performance.now();
      say(text, beamInWords(beam));
    }
    say(inWords, list ? setUpInWords(title, list, addressOf(location.href, search, lastValues)) : '');
  }, 100);
  window.addEventListener('keydown', noteValues, true);

  // The set-up: once the form waits for the student (for a while after the start), its steps
  // (address.js) one by one, each once the module can queue it; what did not go in as written
  // said on the page.
  const search = location.search;
  function run(steps) {
    while (steps.length > 0) {
      const { click, keys } = steps[0];
      const done = click !== undefined ? goToItem(click) : typeKeys(keys) ? 1 : 0;
      if (done === -1) return;  // the form is no longer being edited: the rest would go astray
      if (done !== 1) break;
      steps = steps.slice(1);
    }
    if (steps.length > 0) setTimeout(() => run(steps), 20);
  }
  function setUp(since = null) {
    const form = formRecord();
    if (form?.editing) {
      const { steps, notes } = setUpSteps(search, formItems(form, params));
      if (notes.length > 0) notice(notes);
      run(steps);
    } else if (since === null || Date.now() - since < FORM_WAIT) {
      setTimeout(() => setUp(runningProgram() === null ? null : since ?? Date.now()), 50);
    }
  }
  function started(program) {
    params = program.params || [];
    title = program.title;
    if (holdsValues(search)) setUp();
  }

  // Copy link: before the program has shown its form, the address as it was opened.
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
  return {
    started,
    startAgainAddress() {
      const values = formValues() || endValues;
      return values ? addressOf(location.href, search, values) : location.href;
    },
  };
}
