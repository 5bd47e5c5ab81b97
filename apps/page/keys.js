// The page's keys: those of the key pad, by their names in the replay tool's scripts, with
// their labels and the faces of the pad that show them (the keys the screen in front of the
// student reads), which taps start a quiet time, and which keys of the keyboard are the page's
// own rather than the program's. Plain functions of their arguments: no page, no module.

// [name, label, accessible name]: the label is the name, the accessible name the label, where
// they are not given.
const KEYS = [
  ['7'], ['8'], ['9'], ['-'], ['+'], ['Backspace', '\u232b', 'Backspace'],
  ['4'], ['5'], ['6'], ['.'], ['E'], ['Del'],
  ['1'], ['2'], ['3'], ['0'], ['Space', '\u2423', 'Space'], ['Ins'],
  ['Tab', 'Tab', 'Tab: next field'], ['Left', '\u2190', 'Left'], ['Right', '\u2192', 'Right'],
  ['Up', '\u2191', 'Up'], ['Down', '\u2193', 'Down'], ['PgDn'],
  ['F1'], ['Esc', 'Quit', 'Esc: quit'],
  ['F2'], ['F3'], ['F4'], ['F5'], ['F6'], ['F7'], ['F8'], ['F9'], ['F10'], ['Home'], ['End'], ['PgUp'],
];
const PLOT = ['Enter', 'Plot \u23ce', 'Enter: plot'];
export const MORE = 'more';  // the pad's own button between its two faces of the form's keys

// The pad's faces: the keys each shows, in order. The form's (FORM), the rest of the keys the
// form reads (MORE), and the menu's: its letters, then the keys that move and take the
// selection, and F1, its banner.
const FORM_FACE = [...KEYS.slice(0, 26).map(([name]) => name), MORE, 'Enter'];
const MORE_FACE = ['F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10', 'Home', 'End', 'PgUp', 'PgDn', MORE];
const MENU_KEYS = ['Left', 'Right', 'F1', 'Enter'];
// The labels that a face changes: Enter takes the highlighted item in the menu, and the pad's
// own button goes back from the rest of the keys.
const FACE_LABELS = {
  menu: { Enter: ['Choose \u23ce', 'Enter: choose the highlighted item'] },
  more: { [MORE]: ['Back', 'Back to the digits'] },
};

// The pad's keys ({name, label, title, plot}; title null where the label says it) and its menu
// keys, from the letters the program's menu reads ([['n', 'New Data'], ...]).
export function padKeys(menu) {
  const key = ([name, label = name, title = null], plot = false) => ({ name, label, title, plot });
  return {
    keys: [...KEYS.map((each) => key(each)), key(PLOT, true)],
    menu: menu.map(([letter, item]) => key([letter, `${letter} ${item}`, `${letter}: ${item}`])),
  };
}

// The face the pad shows: 'menu' while the menu waits, else 'form', or 'more' (the rest of
// the form's keys) once asked; `shown` the texts on the top bar, by which the menu's letters
// are those of the items it shows (all of them where none is told). For each key name (and
// MORE) in the face: its place and its label and accessible name ([label, title], or null
// for its own); the names not in it are hidden.
export function padFace(face, letters, shown = []) {
  let names;
  if (face === 'menu') {
    const onBar = letters.filter(([, item]) => shown.includes(item));
    names = [...(onBar.length > 0 ? onBar : letters).map(([letter]) => letter), ...MENU_KEYS];
  } else {
    names = face === 'more' ? MORE_FACE : FORM_FACE;
  }
  const labels = FACE_LABELS[face] || {};
  return new Map(names.map((name, place) => [name, { place, label: labels[name] || null }]));
}

// Whether a tap on the key may change the screen in front (end the form, choose in the menu,
// show or leave the banner): a second tap soon after it is no second key.
export const QUIET_AFTER = 300;  // ms
const ENDS_A_SCREEN = new Set(['Enter', 'Esc', 'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10',
                               'PgUp', 'PgDn', 'Home', 'End']);
export const changesTheScreen = (name, letters) =>
  ENDS_A_SCREEN.has(name) || letters.some(([letter]) => letter === name);

// What a key pressed ({key, ctrlKey, altKey, metaKey}) does for the page while Help is closed:
// Ctrl+M goes from the picture to the page's controls and back, Esc on a control goes back to
// the picture: 'picture' or 'controls' where the focus is to go, null for a key the page leaves
// alone. `onControl`: whether one of the page's controls has the focus.
export function pageKeyMove({ key, ctrlKey, altKey, metaKey }, onControl) {
  const ctrlM = ctrlKey && !altKey && !metaKey && (key === 'm' || key === 'M');
  if (!ctrlM && !(key === 'Escape' && onControl)) return null;
  return onControl ? 'picture' : 'controls';
}
