// The page's Help: a panel over the picture, opened by its button and closed by its own
// button or Esc (an Esc that never reaches the program), which holds the focus while open. It
// gives the Help of the program that runs (its descriptor's text), then what the page's controls
// do, and ends with what the page is: its version, its licence, and the parts of others built
// into it, whose notices are in full in NOTICES.txt beside the page (the page carries the texts
// their licences ask it to carry).
import { HELP, helpSections } from './help_text.js';

const BUILT_IN = 'Free software under the MIT licence below. Built into the page: emscripten\'s run-time ' +
  'code and libraries, musl\'s C library (MIT licence, below), dlmalloc (public domain), and LLVM\'s ' +
  'libc++, libc++abi and compiler-rt (Apache License 2.0 with LLVM Exceptions, under which their ' +
  'compiled code needs no licence text).';
const COPYRIGHTS = [
  'scatter2d: Copyright (c) 2026-2027 the scatter2d authors',
  'emscripten: Copyright 2010-2022 The Emscripten Authors',
  'musl: Copyright \u00a9 2005-2020 Rich Felker, et al.',
];
const MIT = [
  'Permission is hereby granted, free of charge, to any person obtaining a copy of this software ' +
  'and associated documentation files (the "Software"), to deal in the Software without restriction, ' +
  'including without limitation the rights to use, copy, modify, merge, publish, distribute, ' +
  'sublicense, and/or sell copies of the Software, and to permit persons to whom the Software is ' +
  'furnished to do so, subject to the following conditions:',
  'The above copyright notice and this permission notice shall be included in all copies or ' +
  'substantial portions of the Software.',
  'THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, INCLUDING BUT ' +
  'NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND ' +
  'NONINFRINGEMENT. IN NO EVENT SHALL THE AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, ' +
  'DAMAGES OR OTHER LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT ' +
  'OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE SOFTWARE.',
];

function paragraph(text, className) {
  const p = document.createElement('p');
  p.textContent = text;
  if (className) p.className = className;
  return p;
}

export function offerHelp({ button, panel, stage }) {
  const heading = document.createElement('h2');
  heading.id = 'help-title';
  heading.textContent = 'Help';
  const close = document.createElement('button');
  close.type = 'button';
  close.dataset.action = 'close-help';
  close.textContent = 'Close';
  const top = document.createElement('div');
  top.className = 'help-top';
  top.append(heading, close);
  // The program's sections, once the program is told (showProgram), then the page's.
  const sections = (list) => list.flatMap(({ title, lines }) => {
    const heading = document.createElement('h3');
    heading.textContent = title;
    const items = document.createElement('ul');
    for (const line of lines) items.append(Object.assign(document.createElement('li'), { textContent: line }));
    return [heading, items];
  });
  const programPart = document.createElement('div');
  programPart.id = 'help-program';
  panel.append(top, programPart, ...sections(HELP));
  const about = document.createElement('h3');
  about.id = 'help-about';
  about.textContent = 'scatter2d';
  const notices = document.createElement('a');
  notices.href = 'NOTICES.txt';
  notices.target = '_blank';
  notices.textContent = 'NOTICES.txt';
  const noticesLine = paragraph(': every part\'s notice and licence text in full, beside the page.');
  noticesLine.prepend(notices);
  const copyrights = document.createElement('ul');
  copyrights.className = 'licence';
  for (const line of COPYRIGHTS) copyrights.append(Object.assign(document.createElement('li'), { textContent: line }));
  panel.append(about, paragraph(BUILT_IN), noticesLine, copyrights, ...MIT.map((text) => paragraph(text, 'licence')));
  panel.setAttribute('role', 'dialog');
  panel.setAttribute('aria-modal', 'true');
  panel.setAttribute('aria-labelledby', heading.id);

  // While Help is open the rest of the page takes no focus, no click and no tap (inert), so
  // the focus stays in Help until it closes.
  function rest(inert) {
    for (let at = panel; at !== document.body; at = at.parentElement) {
      for (const other of at.parentElement.children) if (other !== at && other.tagName !== 'SCRIPT') other.inert = inert;
    }
  }
  let before = null;  // where the focus was before Help opened
  const isOpen = () => !panel.hidden;
  function open(byPointer) {
    // Opened with the mouse or a tap, the keys go back to the program afterwards.
    before = byPointer ? stage : document.activeElement;
    panel.hidden = false;
    rest(true);
    button.setAttribute('aria-expanded', 'true');
    close.focus();
  }
  function shut() {
    rest(false);
    panel.hidden = true;
    button.setAttribute('aria-expanded', 'false');
    const back = before && before !== document.body && document.contains(before) ? before : stage;
    back.focus({ preventScroll: true });
  }
  // A click or a tap beside Help leaves the focus in it.
  document.addEventListener('mousedown', (event) => {
    if (isOpen() && !panel.contains(event.target)) event.preventDefault();
  }, true);
  button.addEventListener('click', (event) => (isOpen() ? shut() : open(event.detail > 0)));
  close.addEventListener('click', shut);
  // Before the program's own keys (this listener comes first): the Esc that closes Help
  // stops here.
  window.addEventListener('keydown', (event) => {
    if (isOpen() && event.key === 'Escape') {
      event.preventDefault();
      event.stopImmediatePropagation();
      shut();
    }
  }, true);
  // The version, once the program has told it; the program's Help, once it is chosen.
  const showVersion = (version) => { about.textContent = `scatter2d ${version}`; };
  const showProgram = (text) => programPart.replaceChildren(...sections(helpSections(text)));
  return { isOpen, showVersion, showProgram };
}
