// The Driven Oscillator's own cases of the page, in headless Chromium (run as
// web.oscillator.page, on the page's support in tests/web): set-ups in the address that fill
// its fields and set its switches.
//
// usage: node --test page.test.mjs   with SCATTER2D_WEB_TESTS (tests/web's folder, as a URL),
//        SCATTER2D_PROGRAM (the program's name in the list) and the environment of
//        tests/web/support.mjs
const web = (file) => import(new URL(file, process.env.SCATTER2D_WEB_TESTS));
const { testRoundTrips } = await web('round_trip.mjs');
const program = process.env.SCATTER2D_PROGRAM;

testRoundTrips({
  program,
  defaults: { m: '1', k: '4', b: '0.4', f: '1', w: '1.5', dt: '0.05', x0: '1', v0: '0', damping: 'on', drive: 'off' },
  first: { label: 'Mass,            m =', width: 6 },
  cases: [
    // A value that fills its field, then the next one.
    { query: 'k=123456&b=0.5', values: { k: '123456', b: '0.5' },
      typed: ['key Tab', 'key Del 6', 'type 123456', 'key Del 6', 'type 0.5', 'key Tab 8'] },
    // The switches by their names, in any case (a printable key on a switch toggles it).
    { query: 'Damping=off&drive=ON&dt=0.02', values: { dt: '0.02', damping: 'off', drive: 'on' },
      typed: ['key Tab 5', 'key Del 6', 'type 0.02', 'key Tab 3', 'type x', 'type x'] },
  ],
});
