// The page's keys: those of the key pad, by their names in the replay tool's scripts, with
// their labels, and which keys of the keyboard are the page's own rather than the program's.
// Plain functions of their arguments: no page, no module.

// [name, label, accessible name]: the label is the name, the accessible name the label, where
// they are not given.
const KEYS = [
  ['7'], ['8'], ['9'], ['-'], ['Backspace', '\u232b', 'Backspace'], ['Del', 'Del'],
  ['4'], ['5'], ['6'], ['.'], ['Ins', 'Ins'], ['Tab', 'Tab \u21e5', 'Tab: next field'],
  ['1'], ['2'], ['3'], ['E'], ['Up', '\u2191', 'Up'], ['PgDn', 'PgDn'],
  ['0'], ['Left', '\u2190', 'Left'], ['Down', '\u2193', 'Down'], ['Right', '\u2192', 'Right'],
  ['F1', 'F1'], ['Esc', 'Quit', 'Esc: quit'],
];
const PLOT = ['Enter', 'Plot \u23ce', 'Enter: plot'];

// The pad's keys ({name, label, title, plot}; title null where the label says it) and its menu
// keys, from the letters the program's menu reads ([['n', 'New Data'], ...]).
export function padKeys(menu) {
  const key = ([name, label = name, title = null], plot = false) => ({ name, label, title, plot });
  return {
    keys: [...KEYS.map((each) => key(each)), key(PLOT, true)],
    menu: menu.map(([letter, item]) => key([letter, `${letter} ${item}`, `${letter}: ${item}`])),
  };
}

// What a key pressed ({key, ctrlKey, altKey, metaKey}) does for the page while Help is closed:
// Ctrl+M goes from the picture to the page's controls and back, Esc on a control goes back to
// the picture: 'picture' or 'controls' where the focus is to go, null for a key the page leaves
// alone. `onControl`: whether one of the page's controls has the focus.
export function pageKeyMove({ key, ctrlKey, altKey, metaKey }, onControl) {
  const ctrlM = ctrlKey && !altKey && !metaKey && (key === 'm' || key === 'M');
  if (!ctrlM && !(key === 'Escape' && onControl)) return null;
  return onControl ? 'picture' : 'controls';
}
