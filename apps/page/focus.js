// Which keys are the page's: only while the picture (#stage) has the focus do keys go to the
// program; while anything else has it (one of the page's controls, the page itself), or Help
// is open, the keys are the page's. Ctrl+M goes from the picture to the page's controls and
// back; Tab and Shift+Tab then go through every control and, past the last or the first, back
// into the picture; Esc on a control goes back to the picture (keys.js). While Help is open,
// Tab and Shift+Tab go round its own controls.
import { letPageTakeKeys } from './bridge.js';
import { pageKeyMove } from './keys.js';

const FOCUSABLE = 'button, a[href], input, select, textarea';

export function keepKeysForThePage({ stage, firstControl, helpIsOpen }) {
  const toPicture = () => stage.focus({ preventScroll: true });
  letPageTakeKeys(() => helpIsOpen() || document.activeElement !== stage);

  // The controls Tab goes through, in the page's order: those that can take the focus now
  // (shown, enabled, not behind Help), never the picture itself or the key pad's keys.
  const controls = () => [...document.querySelectorAll(FOCUSABLE)].filter((control) =>
    control.tabIndex >= 0 && !control.disabled && !control.closest('[inert]') && control.getClientRects().length > 0);

  // Registered before the program's own keys, so that the keys handled here stop here.
  window.addEventListener('keydown', (event) => {
    const onPicture = document.activeElement === stage;
    let to;
    if (event.key === 'Tab' && !event.ctrlKey && !event.altKey && !event.metaKey && (!onPicture || helpIsOpen())) {
      const list = controls();
      const at = list.indexOf(document.activeElement);
      const next = at < 0 ? (event.shiftKey ? list.length - 1 : 0) : at + (event.shiftKey ? -1 : 1);
      // Help holds the focus; the page's controls lead back into the picture at either end.
      if (helpIsOpen()) to = list[(next + list.length) % list.length];
      else to = at < 0 && event.shiftKey ? stage : list[next] || stage;
    } else if (!helpIsOpen()) {
      const move = pageKeyMove(event, !onPicture);
      if (move !== null) to = move === 'picture' ? stage : firstControl();
    }
    if (!to) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    to.focus({ preventScroll: true });
  }, true);

  // A button of the page pressed with the mouse or a tap gives the keys back to the program
  // (pressed from the keyboard, the focus stays on it, for the next Tab). Help's and the
  // key pad's buttons see to the focus themselves.
  document.addEventListener('click', (event) => {
    const button = event.target.closest && event.target.closest('button');
    if (button && event.detail > 0 && document.activeElement === button && !button.closest('#help, #pad')) toPicture();
  });
  // A click on the picture gives it the keys.
  stage.addEventListener('mousedown', () => {
    if (document.activeElement !== stage) toPicture();
  });
  return { toPicture };
}
