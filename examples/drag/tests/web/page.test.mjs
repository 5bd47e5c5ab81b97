// Projectile with Air Drag's own cases of the page, in headless Chromium (run as web.drag.page,
// on the page's support in tests/web): its set-up through the address, its fields and its two
// switches by name in any case, each round-tripped against the replay tool's form and flight
// typed by hand (Animate off: the flight drawn at once, as the replay tool's snapshot after
// Enter shows it).
//
// usage: node --test page.test.mjs   with SCATTER2D_WEB_TESTS (tests/web's folder, as a URL),
//        SCATTER2D_PROGRAM (the program's name in the list) and the environment of
//        tests/web/support.mjs
const web = (file) => import(new URL(file, process.env.SCATTER2D_WEB_TESTS));
const { testRoundTrips } = await web('round_trip.mjs');
const program = process.env.SCATTER2D_PROGRAM;

const DEFAULTS = { v0: '30', theta: '45', m: '0.5', c: '0.01', g: '9.81', dt: '0.02', drag: 'on', animate: 'on' };

testRoundTrips({
  program,
  defaults: DEFAULTS,
  first: { label: 'Speed,          v0 =', width: 6 },
  cases: [
    // Two fields and a switch; the cursor back at the speed after the switch.
    { query: 'v0=25&theta=60&animate=off', values: { v0: '25', theta: '60', animate: 'off' },
      typed: ['key Del 6', 'type 25', 'key Tab', 'key Del 6', 'type 60', 'key Tab 6', 'type x'] },
    // The switches by their names, in any case: the flight in vacuum alone.
    { query: 'Drag=OFF&ANIMATE=off&c=0.05&dt=0.015', values: { c: '0.05', dt: '0.015', drag: 'off', animate: 'off' },
      typed: ['key Tab 3', 'key Del 6', 'type 0.05', 'key Tab 2', 'key Del 6', 'type 0.015', 'key Tab', 'type x', 'type x'] },
  ],
});
