// The page's own part of its Help, after the program's: what the page's controls do. The user's
// guide (docs/USER.md) and the default program's manual page carry the same lines, and a test
// keeps the three the same. The program's part is its descriptor's Help text (the module's
// names), read by helpSections.
export const HELP = [
  {
    title: 'The page',
    lines: [
      'Keys go to the program while the picture has the focus; Ctrl+M goes to the page\'s controls, Tab and Shift+Tab go through them and back into the picture, and Esc on a control goes back too.',
      'The browser keeps its own keys: Ctrl+L, Ctrl+F, F11, F12 and the like.',
      'On a Chromebook or a small laptop without them: Search+Backspace for Del, Search+1 for F1 (Search+2 to Search+0 for F2 to F10), Search+Up and Search+Down for PgUp and PgDn, Search+Left and Search+Right for Home and End; the key pad (Keys) has Ins and every other key the program reads.',
      'Keys shows a key pad for a touch screen with the keys the screen in front reads (More: F2 to F10, Home, End, PgUp); a second tap just after Plot or a menu key is not taken.',
      'Full screen (or Alt+Enter) fills the screen with the picture; the key pad\'s Exit full screen leaves it.',
      'Save picture and Save data keep the screen as a PNG file and the beams plotted as a CSV file.',
      'Copy link copies an address that opens the page with the form\'s values (where the browser gives the page no clipboard, the link stands selected beside the button); printed, the page gives the picture and the set-up in words.',
      'An address can set the form: ?n=9&dt=0.025 puts each value into its field, under the names Copy link writes (a switch takes on or off); a value longer than its field is cut as the field cuts it, and the page says so.',
      'The graphics adapter below the picture shows the program as it looked on another PC\'s graphics card; Program runs another of the programs.',
    ],
  },
];

// A program's Help text as its descriptor gives it (sections parted by a blank line, each a
// heading line and then its lines) as [{title, lines}].
export const helpSections = (text) => text.split(/\n\n+/).map((section) => section.split('\n').filter(Boolean))
  .filter((lines) => lines.length > 0).map(([title, ...lines]) => ({ title, lines }));
