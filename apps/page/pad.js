// The key pad: the keys the program reads, as buttons for a touch screen. Each is a
// <button data-key="NAME"> with NAME the key's name in the replay tool's scripts (keys.js); a
// tap reaches the program as that key from the keyboard does, in order with the keys and clicks.
// The pad shows the keys the screen in front reads (its faces: the form's, the rest of the
// form's, the menu's), and after a tap that may change that screen it takes no tap for a
// moment, so that a double tap is one key. In full screen it has a way out of it.
import { pressKey } from './bridge.js';
import { MORE, QUIET_AFTER, changesTheScreen, padFace, padKeys } from './keys.js';

function padButton(label, title) {
  const button = document.createElement('button');
  button.type = 'button';
  button.tabIndex = -1;  // the keyboard has its own keys
  button.textContent = label;
  if (title) button.setAttribute('aria-label', title);
  return button;
}
// A key; one shown by a sign (an arrow) is named in words that only a screen reader reads.
function keyButton({ name, label, title, plot }) {
  const button = padButton(label, /\w/.test(label) ? title : null);
  button.dataset.key = name;
  if (plot) button.className = 'plot';
  if (title && !/\w/.test(label)) {
    const sign = document.createElement('span');
    sign.setAttribute('aria-hidden', 'true');
    sign.textContent = label;
    const words = document.createElement('span');
    words.className = 'visually-hidden';
    words.textContent = title;
    button.replaceChildren(sign, words);
  }
  return button;
}

// menu: the letters the program's menu reads, with the items they choose ([['n', 'New Data'],
// ...], from the module's table of programs). The answer's screen(kind, shown) is told of the
// screen in front ('menu' or 'form') and the texts on its top bar; show(true) shows the pad.
export function offerKeyPad({ pad, toggle, stage, menu: letters, exitFullScreen }) {
  const { keys: padKeyList, menu: menuKeys } = padKeys(letters);
  const keys = document.createElement('div');
  keys.className = 'pad-keys';
  const more = padButton('More', 'More: F2 to F10, Home, End, PgUp');
  more.dataset.action = 'more-keys';
  const items = menuKeys.map(keyButton);
  for (const item of items) item.classList.add('item');
  const buttons = [...padKeyList.map(keyButton), more, ...items];
  keys.append(...buttons);
  // The keys whose words a face changes (Enter, More), with their own.
  const labels = new Map(buttons.filter((button) => button === more || button.dataset.key === 'Enter')
    .map((button) => [button, [button.textContent, button.getAttribute('aria-label')]]));
  const exit = padButton('Exit full screen');
  exit.dataset.action = 'exit-full-screen';
  exit.className = 'pad-exit';
  exit.addEventListener('click', exitFullScreen);
  pad.append(exit, keys);

  // The face shown: 'form', 'more' or 'menu'; the screen as last told.
  let face = null, kind = 'form', shown = [];
  function showFace(next) {
    face = next;
    const places = padFace(face, letters, shown);
    for (const button of buttons) {
      const name = button.dataset.key ?? MORE;
      const place = places.get(name);
      button.hidden = !place;
      if (!place) continue;
      button.style.order = place.place;
      if (!labels.has(button)) continue;
      const [label, title] = place.label || labels.get(button);
      button.textContent = label;
      button.setAttribute('aria-label', title);
    }
    pad.dataset.face = face;
  }
  showFace('form');

  // A tap that may change the screen in front starts a quiet time in which the pad takes no
  // tap (the pad says so: aria-disabled).
  let quietUntil = -Infinity;
  // The keys never take the focus, which stays where the keyboard's keys go: a Space or an
  // Enter from a keyboard is then no press of the last key tapped.
  pad.addEventListener('mousedown', (event) => event.preventDefault());
  pad.addEventListener('click', (event) => {
    const button = event.target.closest('button');
    if (!button || button === exit) return;
    if (document.activeElement === button) stage.focus({ preventScroll: true });
    if (event.timeStamp < quietUntil) return;
    if (button === more) {
      showFace(face === 'more' ? 'form' : 'more');
      return;
    }
    const name = button.dataset.key;
    pressKey(name);
    if (changesTheScreen(name, letters)) {
      quietUntil = event.timeStamp + QUIET_AFTER;
      pad.setAttribute('aria-disabled', 'true');
      setTimeout(() => pad.removeAttribute('aria-disabled'), QUIET_AFTER);
    }
  });

  function show(visible) {
    pad.hidden = !visible;
    document.body.classList.toggle('with-pad', visible);
    toggle.setAttribute('aria-pressed', String(visible));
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

  return {
    show,
    // The screen in front: the menu's face while the menu waits, else the form's (or the rest
    // of its keys, where the student asked for them and the form still waits).
    screen(next, bar) {
      const changed = next !== kind || bar.join('\n') !== shown.join('\n');
      kind = next;
      shown = bar;
      if (changed) showFace(kind === 'menu' ? 'menu' : face === 'more' && kind === 'form' ? 'more' : 'form');
    },
  };
}
