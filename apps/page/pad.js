// The key pad: the keys the program reads, as buttons for a touch screen. Each is a
// <button data-key="NAME"> with NAME the key's name in the replay tool's scripts (keys.js); a
// tap reaches the program as that key from the keyboard does, in order with the keys and clicks.
import { pressKey } from './bridge.js';
import { padKeys } from './keys.js';

function keyButton({ name, label, title, plot }) {
  const button = document.createElement('button');
  button.type = 'button';
  button.dataset.key = name;
  button.textContent = label;
  if (plot) button.className = 'plot';
  if (title) button.setAttribute('aria-label', title);
  return button;
}

// menu: the letters the program's menu reads, with the items they choose ([['n', 'New Data'],
// ...], from the module's table of programs).
export function offerKeyPad({ pad, toggle, stage, menu: letters }) {
  const { keys: padKeyList, menu: menuKeys } = padKeys(letters);
  const keys = document.createElement('div');
  keys.className = 'pad-keys';
  keys.append(...padKeyList.map(keyButton));
  const menu = document.createElement('div');
  menu.className = 'pad-menu';
  menu.setAttribute('aria-label', 'The menu');
  menu.setAttribute('role', 'group');
  menu.append(...menuKeys.map(keyButton));
  pad.append(keys, menu);
  // The keys never take the focus, which stays where the keyboard's keys go: a Space or an
  // Enter from a keyboard is then no press of the last key tapped.
  pad.addEventListener('mousedown', (event) => event.preventDefault());
  pad.addEventListener('click', (event) => {
    const button = event.target.closest('button[data-key]');
    if (!button) return;
    if (document.activeElement === button) stage.focus({ preventScroll: true });
    pressKey(button.dataset.key);
  });

  function show(shown) {
    pad.hidden = !shown;
    document.body.classList.toggle('with-pad', shown);
    toggle.setAttribute('aria-pressed', String(shown));
  }
  toggle.addEventListener('click', () => show(pad.hidden));
  // By itself on a touch screen: a coarse pointer, or the first touch.
  show(window.matchMedia('(pointer: coarse)').matches);
  // A first touch on the picture is a click there too: the pad comes with the tap's click,
  // once the program's backend has taken the tap where the picture was (a touch that is no
  // tap has no click: the pad comes a little after it ends).
  let touched = false;
  function showAfterTheTap() {
    let timer = null;
    const once = () => {
      window.removeEventListener('click', once, true);
      clearTimeout(timer);
      show(true);
    };
    window.addEventListener('click', once, true);
    window.addEventListener('touchend', () => { timer = setTimeout(once, 500); }, { once: true, capture: true });
  }
  window.addEventListener('touchstart', (event) => {
    if (!touched && pad.hidden) {
      if (stage.contains(event.target)) showAfterTheTap();
      else show(true);
    }
    touched = true;
  }, { passive: true, capture: true });
}
