// Scattering Analysis's own cases of the page, in headless Chromium (run as web.analysis.page,
// on the page's support in tests/web): a set-up in the address that overflows a field.
//
// usage: node --test page.test.mjs   with SCATTER2D_WEB_TESTS (tests/web's folder, as a URL),
//        SCATTER2D_PROGRAM (the program's name in the list) and the environment of
//        tests/web/support.mjs
const web = (file) => import(new URL(file, process.env.SCATTER2D_WEB_TESTS));
const { testRoundTrips } = await web('round_trip.mjs');
const program = process.env.SCATTER2D_PROGRAM;

testRoundTrips({
  program,
  defaults: {
    case: '2', m: '1', v: '5', bmin: '0.2', bmax: '10', n: '50', dt: '0.01', x0: '-15', 'step-cap': '20000',
    'path-of-projectile': '1',
  },
  first: { label: 'Case (1-7)            =', width: 7 },
  cases: [
    { query: 'v=12345678&bmin=0.5', values: { v: '1234567', bmin: '0.5' },
      notes: ['The address\'s v=12345678 is longer than its field (7 characters): the form holds 1234567.'],
      typed: ['key Tab 2', 'key Del 7', 'type 1234567', 'key Del 7', 'type 0.5', 'key Tab 7'] },
  ],
});
