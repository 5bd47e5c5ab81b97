// Which keys are the page's: while the picture (or the key pad) has the focus every key the
// program reads goes to it; while one of the page's own controls has it, or Help is open, the
// keys are the page's. Ctrl+M goes from the picture to the page's buttons and back; Esc on a
// button goes back to the picture (keys.js).
import { letPageTakeKeys } from './bridge.js';
import { pageKeyMove } from './keys.js';

export function keepKeysForThePage({ stage, pad, firstControl, helpIsOpen }) {
  function onPageControl() {
    const active = document.activeElement;
    if (!active || active === document.body || active === document.documentElement) return false;
    return !stage.contains(active) && !pad.contains(active);
  }
  letPageTakeKeys(() => helpIsOpen() || onPageControl());

  // Registered before the program's own keys, so that the keys handled here stop here.
  window.addEventListener('keydown', (event) => {
    if (helpIsOpen()) return;
    const move = pageKeyMove(event, onPageControl());
    if (move === null) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    if (move === 'picture') stage.focus({ preventScroll: true });
    else firstControl().focus();
  }, true);

  // A page button pressed with the mouse or a tap gives the keys back to the program.
  document.addEventListener('click', (event) => {
    const button = event.target.closest && event.target.closest('header button');
    if (button && event.detail > 0 && document.activeElement === button) stage.focus({ preventScroll: true });
  });
  // A click on the picture gives it the keys.
  stage.addEventListener('mousedown', () => {
    if (document.activeElement !== stage) stage.focus({ preventScroll: true });
  });
}
