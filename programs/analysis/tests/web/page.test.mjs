// Scattering Analysis's own cases of the page, in headless Chromium (run as web.analysis.page,
// on the page's support in tests/web): set-ups in the address (one that overflows a field), its
// menu read as text, Start again, Save data of every pass measured (its measurements and its
// bins, two files), and its Help.
//
// usage: node --test page.test.mjs   with SCATTER2D_WEB_TESTS (tests/web's folder, as a URL),
//        SCATTER2D_PROGRAM (the program's name in the list) and the environment of
//        tests/web/support.mjs
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';

const web = (file) => import(new URL(file, process.env.SCATTER2D_WEB_TESTS));
const { expectPicture, helpShown } = await web('support.mjs');
const { menuLettersAfterAPlot, programTests } = await web('program_tests.mjs');
const { testRoundTrips } = await web('round_trip.mjs');
const program = process.env.SCATTER2D_PROGRAM;

const DEFAULTS = {
  case: '2', m: '1', v: '5', bmin: '0.5', bmax: '10', n: '50', dt: '0.005', x0: '-15', 'step-cap': '20000',
  'path-of-projectile': '1', tolerance: '0.1', 'bin-width': '5', check: 'Y', unwrapped: 'N', narrow: 'N',
  log: 'N', keep: 'N',
};

testRoundTrips({
  program,
  defaults: DEFAULTS,
  first: { label: 'Case (1-7) =', width: 4 },
  cases: [
    { query: 'v=123456789&bmin=0.25&log=Y', values: { v: '12345678', bmin: '0.25', log: 'Y' },
      notes: ['The address\'s v=123456789 is longer than its field (8 characters): the form holds 12345678.'],
      typed: ['key Tab 2', 'key Del 8', 'type 12345678', 'key Del 8', 'type 0.25', 'key Tab 12', 'type Y',
              'key Tab 2'] },
  ],
});

const { open, replay, golden, screenText, waitForScreenText, workDir } = programTests(program);
const formValues = (page) => page.evaluate(() => window.scatter2dScreen.formValues());
// The names of saved files follow the day of the golden pictures, 10:00 local time.
const STAMP = 'scatter2d-20261221-100000';

describe('its form', () => {
  test('?bmax=5&n=9 types into its fields, Enter measures them; #screen-text reads its menu; Start again keeps the values', async () => {
    const page = await open('bmax=5&n=9');
    await page.waitForFunction(() => window.scatter2dScreen.formValues()?.n === '9');
    assert.deepEqual(await formValues(page), { ...DEFAULTS, bmax: '5', n: '9' });
    // The cursor back at the start of the first field.
    await page.waitForFunction(() => /^Top bar: Press <ENTER> to measure, <ESC> to quit\nField: Case \(1-7\) += 2 \(cursor at character 1 of 4\)/
      .test(document.getElementById('screen-text').textContent));
    await page.keyboard.press('Enter');
    await expectPicture(page, replay('analysis-address',
      ['key Tab 4', 'key Del 8', 'type 5', 'key Tab', 'key Del 7', 'type 9', 'key Enter']).picture);
    await waitForScreenText(page, 'Highlighted: New Data.');
    assert.match(await screenText(page), /^Menu: New Data, Cross sect, QUIT, all 9 trusted, drift [^,]*, 12\/21\/26\./);
    await page.keyboard.press('n');
    await page.keyboard.type('3');
    await waitForScreenText(page, 'Field: Case (1-7)');
    await page.waitForFunction(() => window.scatter2dScreen.formValues()?.case === '3');
    await page.keyboard.press('Escape');
    await page.getByRole('button', { name: 'Start again' }).click();
    await page.waitForURL(new RegExp(`program=${program}&case=3&`));
    // (The form holding every value, not only the first field's: that shows before the rest is in.)
    const kept = { ...DEFAULTS, case: '3', bmax: '5', n: '9' };
    await page.waitForFunction((json) => JSON.stringify(window.scatter2dScreen.formValues()) === json, JSON.stringify(kept));
    await waitForScreenText(page, 'Field: Case (1-7) = 3 (cursor at character 1 of 4).');
    assert.deepEqual(await formValues(page), kept);
    await page.context().close();
  });

  test('Help gives its form\'s items, its views and what its numbers mean, then the page\'s controls', async () => {
    const page = await open();
    await expectPicture(page, golden('analysis_form.png'));
    await page.getByRole('button', { name: 'Help' }).click();
    await page.getByRole('dialog', { name: 'Help' }).waitFor();
    const help = await helpShown(page);
    assert.deepEqual(help.map((section) => section.title), ['The form', 'The menu', 'The numbers', 'The page']);
    const text = help.flatMap((section) => section.lines).join('\n');
    for (const words of ['bMin and bMax', 'Step cap', 'Path no.', 'tol:', 'bin:', 'Check dt/2', 'Keep last pass in grey',
                         'Cross sect (C)', 'Sigma 3-D (S)', 'Drift vs b (D)', 'Path E(t) (P)', 'Beam paths (B)',
                         'Theta vs b (T)', 'the deflection angle', 'trusted', '--bins', 'docs/ANALYSIS.md', 'Ctrl+M']) {
      assert.ok(text.includes(words), words);
    }
    assert.ok(!text.includes('2 to 20 projectiles'), 'nothing of the scattering program\'s beam');
    await page.context().close();
  });
});

describe('what it keeps', () => {
  test('Save data gives the replay tool\'s --data and --bins files of every pass measured', async () => {
    const page = await open();
    await expectPicture(page, golden('analysis_form.png'));
    const saveData = page.locator('[data-action="save-data"]');
    assert.match(await saveData.textContent(), /nothing to save yet/);
    assert.equal(await saveData.isDisabled(), true);
    assert.match(await saveData.getAttribute('title'), /every pass since the page opened and their bins, as two CSV files/);

    await page.keyboard.press('Enter');
    const dataOf = (name, lines) => {
      const run = replay(name, lines, { options: ['--data', `${name}.csv`, '--bins', `${name}.bins.csv`],
                                        files: [`${name}.csv`, `${name}.bins.csv`] });
      return { picture: run.picture, csv: run.files[`${name}.csv`], bins: run.files[`${name}.bins.csv`] };
    };
    // One click, two downloads: the measurements, then the bins.
    const saved = async () => {
      const files = [];
      const both = new Promise((resolve) => page.on('download', function kept(download) {
        files.push(download);
        if (files.length === 2) {
          page.off('download', kept);
          resolve();
        }
      }));
      await saveData.click();
      await both;
      return Promise.all(files.map(async (download, i) => {
        const path = join(workDir, `download-${Date.now()}-${i}-${download.suggestedFilename()}`);
        await download.saveAs(path);
        return { name: download.suggestedFilename(), bytes: readFileSync(path) };
      }));
    };
    const first = dataOf('analysis-first', ['key Enter']);
    await expectPicture(page, first.picture);
    assert.equal(await saveData.textContent(), 'Save data');
    const [one, oneBins] = await saved();
    assert.deepEqual([one.name, oneBins.name], [`${STAMP}.csv`, `${STAMP}.bins.csv`]);
    assert.ok(one.bytes.equals(first.csv), 'the first pass is the replay tool\'s --data file, byte for byte');
    assert.ok(oneBins.bytes.equals(first.bins), 'its bins are the replay tool\'s --bins file, byte for byte');

    // Another view, New Data, case 5: the files hold both passes.
    await page.keyboard.press('c');
    await page.keyboard.press('n');
    await page.keyboard.type('5');
    await page.keyboard.press('Enter');
    const both = dataOf('analysis-both', ['key Enter', 'key c', 'key n', 'type 5', 'key Enter']);
    await expectPicture(page, both.picture);
    const [two, twoBins] = await saved();
    assert.deepEqual([two.name, twoBins.name], [`${STAMP}.csv`, `${STAMP}.bins.csv`]);
    assert.ok(both.csv.subarray(0, first.csv.length).equals(first.csv) && both.csv.includes('\n2,1,'),
              'the replay tool measured two passes');
    assert.ok(both.bins.includes('\n2,'), 'the replay tool binned two passes');
    assert.ok(two.bytes.equals(both.csv), 'both passes are the replay tool\'s --data file, byte for byte');
    assert.ok(twoBins.bytes.equals(both.bins), 'their bins are the replay tool\'s --bins file, byte for byte');
    await page.context().close();
  });
});

test('on a touch screen, the key pad shows the letters of the menu\'s items after a plot', async () => {
  assert.deepEqual(await menuLettersAfterAPlot(open), ['n', 'c', 'q']);
});
