// The texts of the page's Help, in one place: the README and the manual page carry the same
// lines, and a test keeps the three the same.
export const HELP = [
  {
    title: 'The form',
    lines: [
      'Typing overwrites the character under the cursor: typing 5 over "-10" gives "510".',
      'Del pulls the rest of the field left over the character under the cursor, Backspace over the character before it; Ins opens a blank at the cursor and the last character falls off.',
      'Tab, or Right past the end, goes to the next field; Shift+Tab, or Left at the start, to the previous one; Up and Down go a row up or down.',
      'Enter plots the beam (so do F1 to F10, PgUp, PgDn, Home and End); Esc quits.',
      'A click or a tap on a field puts the cursor there.',
    ],
  },
  {
    title: 'The menu',
    lines: [
      'New Data (N) shows the form again with the values kept; QUIT (Q) ends the program.',
      'Enter takes the item shown selected, the arrows move the selection, F1 shows the banner.',
    ],
  },
  {
    title: 'The seven force fields',
    lines: [
      'Case 1: an attractive Gaussian well.',
      'Case 2: an attractive inverse-square force with a linear core.',
      'Case 3: a wide well with a narrow repulsive core.',
      'Case 4: case 1 on the squared coordinates.',
      'Case 5: a repulsive Gaussian hill.',
      'Case 6: a linear spring.',
      'Case 7: a field symmetric under exchanging x and y.',
    ],
  },
  {
    title: 'The numbers',
    lines: [
      'The case is meant to be 1 to 7 and the beam 2 to 20 projectiles: these are hints, nothing checks them.',
      'The mass is in kg and dt in s; x0 (the start) and y0 (the half-width of the beam) in m, in a plot from -10 to 10 m; vx and vy in m/s.',
    ],
  },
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
      'The graphics adapter below the picture shows the program as it looked on another PC\'s graphics card; Program runs another of the programs.',
    ],
  },
];
