// The page's Help: a panel over the picture, opened by its button and closed by its own
// button or Esc (an Esc that never reaches the program).
import { HELP } from './help_text.js';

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
  panel.append(top);
  for (const section of HELP) {
    const title = document.createElement('h3');
    title.textContent = section.title;
    const list = document.createElement('ul');
    for (const line of section.lines) {
      const item = document.createElement('li');
      item.textContent = line;
      list.append(item);
    }
    panel.append(title, list);
  }
  panel.setAttribute('role', 'dialog');
  panel.setAttribute('aria-labelledby', heading.id);

  let before = null;  // where the focus was before Help opened
  const isOpen = () => !panel.hidden;
  function open(byPointer) {
    // Opened with the mouse or a tap, the keys go back to the program afterwards.
    before = byPointer ? stage : document.activeElement;
    panel.hidden = false;
    button.setAttribute('aria-expanded', 'true');
    close.focus();
  }
  function shut() {
    panel.hidden = true;
    button.setAttribute('aria-expanded', 'false');
    const back = before && before !== document.body && document.contains(before) ? before : stage;
    back.focus({ preventScroll: true });
  }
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
  return { isOpen };
}
