// The page's one contact with the program's WebAssembly module: every name the page's scripts
// and the module share is here, and no other script of the page touches `Module` or the
// window's globals. The rest of the page imports what it needs from this file.
//
// The module is scatter2d.js (emscripten's run-time and the program: web/main.cpp, keep.cpp,
// form_items.cpp, page_names.cpp and the browser backend, src/platform/backends/web). Names by direction:
// "page > module" the page gives, "module > page" the module gives or calls.
//
// | name                                   | direction      | what it carries                                              |
// |----------------------------------------|----------------|--------------------------------------------------------------|
// | window.Module                          | page > module  | the object the module's script takes up as its Module        |
// | Module.arguments                       | page > module  | [the program's name]: the one the address asks, then the one  |
// |                                        |                | chosen from the module's names (main's argv[1])               |
// | Module.onRuntimeInitialized()          | module > page  | the module is ready; the program has not started              |
// | Module.calledRun                       | module > page  | true from onRuntimeInitialized on (main is called right after  |
// |                                        |                | it, in the same task)                                         |
// | Module.onAbort(what)                   | module > page  | the module stopped with an error (also the single file's      |
// |                                        |                | unpacking)                                                    |
// | Module._scatter2d_names()              | page > module  | asks the names below                                          |
// | Module.scatter2dNames                  | module > page  | {programs: [{name, title, menu: [[letter, item]...], params?, |
// |                                        |                | help?}], adapters: [{name, label}], version}; the default     |
// |                                        |                | first; params (the address names of the form's input items in |
// |                                        |                | order) and help (the program's Help text) where the module    |
// |                                        |                | gives them                                                    |
// | Module.onProgramEnd(status)            | module > page  | the program ended (Esc, QUIT) with that exit status           |
// | Module.onConsoleLine(line)             | module > page  | a line the program wrote to its text console                  |
// | Module.onPicturePlaced(x, y, w, h, r)  | module > page  | the picture's place in #stage, device pixels; r the ratio of  |
// |                                        |                | device to CSS pixels                                          |
// | Module.onPictureDrawn(x0, y0, x1, y1)  | module > page  | screen pixels x0..x1-1 of rows y0..y1-1 drawn on #screen      |
// | Module.wholeFactorsOnly                | page > module  | true: the backend places the picture at whole factors only    |
// | Module.pageTakesKeys()                 | module > page  | asked at each key: true while the page keeps the keys (its    |
// |                                        |                | controls have the focus, or Help is open)                     |
// | Module.pressKey(name)                  | page > module  | a key of the pad, by its name in the replay tool's scripts;   |
// |                                        |                | offered by the backend once the program runs                  |
// | Module.onDataOffered(unit)             | module > page  | what the program keeps for Save data: "projectiles",          |
// |                                        |                | "passes", or null for a program with none                     |
// | Module.onDataKept(kept, full)          | module > page  | the first unit was kept (full false), or one could not be     |
// |                                        |                | kept any more (full true: Save data saves the first `kept`)   |
// | Module.onBeamProgress(projectile, n)   | module > page  | projectile `projectile` of a beam of `n` is drawn (for the    |
// |                                        |                | programs that plot beams)                                     |
// | Module._scatter2d_save_picture()       | page > module  | the screen as the replay tool's PNG, in the reply (bytes);    |
// |                                        |                | returns its size, 0 for no picture                            |
// | Module._scatter2d_save_data()          | page > module  | the program's data file so far, in the reply (bytes); returns |
// |                                        |                | the units kept, 0 for none                                    |
// | Module._scatter2d_save_data_file(i)    | page > module  | the program's data file i (from 0) so far, in the reply       |
// |                                        |                | (bytes); returns the units kept, -1 for no such file          |
// | Module.scatter2dReplyOption            | module > page  | the option of the data file in the reply ("data", "bins")     |
// | Module._scatter2d_screen_text(b, s)    | page > module  | the character map's runs above row b and left of column s, in |
// |                                        |                | the reply (JSON [[x, y, size, ink, paper, text]...]); returns |
// |                                        |                | -1 and no reply when nothing was drawn since the last call    |
// | Module._scatter2d_form()               | page > module  | the form the program runs (the one being edited, else the     |
// |                                        |                | last one run), in the reply (JSON {editing, items: [[type,    |
// |                                        |                | row, column, text]...]}, names_text.h); -1 and no reply       |
// |                                        |                | before the program has run one                                |
// | Module._scatter2d_go_to_item(n)        | page > module  | a click on the first character of entry n of the form being   |
// |                                        |                | edited, behind the input before it: 1 queued, 0 not now (try  |
// |                                        |                | again), -1 never (no form being edited, no input item)        |
// | Module.scatter2dKeys                   | page > module  | key codes 0..255 to type (an extended key is 0 and its scan   |
// |                                        |                | code) ...                                                     |
// | Module._scatter2d_type_keys()          | page > module  | ... typed behind the input before them: 1 when queued, 0 when |
// |                                        |                | the key buffer has no room for them now                       |
// | Module.scatter2dReply                  | module > page  | the answer of the last _scatter2d_ call that gives one        |
// | Module.wasmBinary                      | page > module  | the WebAssembly the single file carries, unpacked             |
// | window.scatter2dInlineProgram()        | single file    | defined by scatter2d.html (web/single_file.mjs): runs the     |
// |                                        | > page         | program it carries on window.Module                           |
// | window.scatter2dExitStatus             | page > tests   | the program's exit status once it has ended                   |
// | window.scatter2dScreen.formValues()    | page > tests   | the values the form holds, by the address's names, or null    |
// |                                        |                | before the program has run a form (form.js)                   |
//
// The backend also reads the page's elements #stage, #screen, #pad and #play and the address's
// ?adapter=, and keeps names of its own on Module, which the page never reads: scatter2dCanvas,
// scatter2dAudio, scatter2dTone, scatter2dWake, scatter2dYield, firstPictureTime (when the
// first picture was drawn, for the measurements) and _scatter2d_press_key (behind pressKey).
// The module's text output goes to the console (emscripten's print and printErr are
// console.log and console.warn). tests/apps/page/bridge.test.mjs keeps this table whole.

const Module = {};
window.Module = Module;
const ended = [];  // who hears of the program's end

// Starts the module with the program the address asks for (`asked`, '' for the default):
// `chosen(names)` hears of the module's names before the program starts and gives the name of
// the program to run; `end(status)`, `consoleLine(line)` and `abort(what)` hear of the rest.
export function startModule({ asked, chosen, end, consoleLine, abort }) {
  Object.assign(Module, {
    arguments: [asked],
    onRuntimeInitialized() {
      Module._scatter2d_names();
      Module.arguments[0] = chosen(Module.scatter2dNames);
    },
    onProgramEnd(status) {
      window.scatter2dExitStatus = status;
      for (const listener of ended) listener(status);
      end(status);
    },
    onConsoleLine: consoleLine,
    onAbort: abort,
  });
}

// Whether this page carries the program in itself (the single file, scatter2d.html).
export const carriesProgram = () => typeof window.scatter2dInlineProgram === 'function';

// Loads the program: the one the page carries, else scatter2d.js beside the page; `failed()`
// when that cannot be loaded.
export function loadModule(failed) {
  if (carriesProgram()) {
    window.scatter2dInlineProgram();
    return;
  }
  const script = document.createElement('script');
  script.src = 'scatter2d.js';
  script.onerror = failed;
  document.body.appendChild(script);
}

// The name of the program that runs (from onRuntimeInitialized on); null until then.
export const runningProgram = () => (Module.calledRun ? Module.arguments[0] : null);

export function onProgramEnd(listener) {
  ended.push(listener);
}

// A call of the module's `_scatter2d_NAME`; null while the program does not run.
function call(name, ...args) {
  const f = Module['_scatter2d_' + name];
  return Module.calledRun && f ? f(...args) : null;
}

// The screen as the replay tool's PNG bytes, or the program's data file's bytes; null when
// there is none yet.
export const savedPicture = () => (call('save_picture') > 0 ? Module.scatter2dReply : null);
export const savedData = () => (call('save_data') > 0 ? Module.scatter2dReply : null);

// Every data file of the program that holds something, in the program's order: [{bytes,
// option}...] ("data", then "bins" for the analysis program).
export function savedDataFiles() {
  const files = [];
  for (let i = 0; ; ++i) {
    const kept = call('save_data_file', i);
    if (kept === null || kept < 0) return files;
    if (kept > 0) files.push({ bytes: Module.scatter2dReply, option: Module.scatter2dReplyOption });
  }
}

// The character map's runs above row `barBottom` and left of column `splitX`, as
// [[x, y, size, ink, paper, text]...]; undefined when nothing was drawn since the last call,
// null while the program does not run.
export function screenRuns(barBottom, splitX) {
  const size = call('screen_text', barBottom, splitX);
  return size === null ? null : size < 0 ? undefined : JSON.parse(Module.scatter2dReply);
}

// The form the program runs ({editing, items}: the one being edited, else the last one run), or
// null before the program has run one.
export function formRecord() {
  const size = call('form');
  return size === null || size < 0 ? null : JSON.parse(Module.scatter2dReply);
}

// A click on the first character of entry `item` of the form being edited: 1 queued, 0 not now,
// -1 never (no form being edited, no such input item); null while the program does not run.
export const goToItem = (item) => call('go_to_item', item);

// Types the key codes behind the input before them: false when they could not be queued now
// (no program yet, or no room in the key buffer: try again shortly).
export function typeKeys(codes) {
  Module.scatter2dKeys = codes;
  return call('type_keys') === 1;
}

// A key of the pad, by its name in the replay tool's scripts.
export const pressKey = (name) => Module.pressKey && Module.pressKey(name);

// Whether the page keeps the keys now (asked by the backend at each key).
export function letPageTakeKeys(takes) {
  Module.pageTakesKeys = takes;
}

// The picture's placement and changes, and whether it keeps to whole factors.
export function watchPicture({ wholeFactorsOnly, placed, drawn }) {
  Object.assign(Module, { wholeFactorsOnly, onPicturePlaced: placed, onPictureDrawn: drawn });
}

// What the program keeps for Save data (offered(unit)), and how much (kept(count, full)).
export function watchData({ offered, kept }) {
  Object.assign(Module, { onDataOffered: offered, onDataKept: kept });
}

// How far a beam is: beam(projectile, count) after each projectile is drawn.
export function watchBeam(beam) {
  Module.onBeamProgress = beam;
}

// The values the form holds, for the page's tests (and any tool that drives the page).
export function showFormValues(formValues) {
  window.scatter2dScreen = { formValues };
}
