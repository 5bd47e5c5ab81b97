// Results a student can keep, and the page's text form of the screen, in headless Chromium:
// Save picture and Save data download the native replay tool's bytes for the same keys; the
// form's values travel in the address (typed at the start, copied by Copy link, kept by Start
// again); #screen-text reads what the screen shows; the single file runs from file://, and
// the served page opened so says what to do; Help gives the version and the licence. All on
// the default program (the list's first); each program's own cases are in its folder's
// tests/web.
//
// usage: node --test keep.test.mjs   with SCATTER2D_WEB_DIR the page's folder,
//        SCATTER2D_GOLDEN_DIR the golden pictures, SCATTER2D_NATIVE_REPLAY the native replay tool,
//        SCATTER2D_SOURCE_DIR the source tree and SCATTER2D_WORK_DIR a scratch folder
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { gunzipSync, gzipSync } from 'node:zlib';
import { describe, test } from 'node:test';
import { copyLink, expectPicture, openPage as openServedPage, readPicture, runReplay, testEnvironment, useBrowser } from './support.mjs';

const { webDir, goldenDir, nativeReplay: replay, sourceDir, workDir } =
  testEnvironment('webDir', 'goldenDir', 'nativeReplay', 'sourceDir', 'workDir');

// The names of saved files follow the day of the golden pictures, 10:00 local time.
const STAMP = 'scatter2d-20261221-100000';
const golden = (name) => readPicture(join(goldenDir, name));

// The native replay tool on the script's lines, the default program: its snapshot's bytes
// (snap NAME.png at the end) and its trajectories' bytes.
function replayFiles(name, lines) {
  runReplay([replay], workDir, name, ['date 2026-12-21', ...lines, `snap ${name}.png`, 'key q'], ['--trajectories', `${name}.csv`]);
  return {
    png: readFileSync(join(workDir, `${name}.png`)),
    csv: readFileSync(join(workDir, `${name}.csv`)),
    picture: readPicture(join(workDir, `${name}.png`)),
  };
}

const session = useBrowser(webDir);

async function openPage(query = '', { permissions = [], url } = {}) {
  return openServedPage(session, query,
                        { context: { viewport: { width: 1400, height: 1100 }, acceptDownloads: true }, permissions, url });
}

// The page opened at the address, once its form holds the value in the field the address sets.
async function openWithValue(query, field, value, options = {}) {
  const page = await openPage(query);
  await page.waitForFunction(([name, wanted]) => window.scatter2dScreen.formValues()?.[name] === wanted,
                             [field, value], options);
  return page;
}

// The bytes and the name of the file the action downloads.
async function downloaded(page, act) {
  const [download] = await Promise.all([page.waitForEvent('download'), act()]);
  const path = join(workDir, `download-${Date.now()}-${download.suggestedFilename()}`);
  await download.saveAs(path);
  return { name: download.suggestedFilename(), bytes: readFileSync(path) };
}

const screenText = (page) => page.locator('#screen-text').textContent();
async function waitForScreenText(page, part) {
  await page.waitForFunction((part) => document.getElementById('screen-text').textContent.includes(part), part);
}

describe('results to keep', () => {
  test('Save picture, PrintScreen and Save data give the replay tool\'s bytes for the same keys', async () => {
    const page = await openPage();
    await expectPicture(page, golden('start.png'));
    const saveData = page.locator('[data-action="save-data"]');
    // Before the first plot there is nothing to save, and the button says so.
    assert.match(await saveData.textContent(), /nothing to save yet/);
    assert.equal(await saveData.isDisabled(), true);

    await page.keyboard.press('Enter');
    const first = replayFiles('keep-first', ['key Enter']);
    await expectPicture(page, first.picture);
    const picture = await downloaded(page, () => page.locator('[data-action="save-picture"]').click());
    assert.equal(picture.name, `${STAMP}.png`);
    assert.ok(picture.bytes.equals(first.png), 'the saved picture is the replay tool\'s snapshot, byte for byte');

    // A second beam after New Data: the data holds both passes, as the replay tool writes them.
    await page.keyboard.press('n');
    await page.keyboard.type('5');
    await page.keyboard.press('Enter');
    const both = replayFiles('keep-both', ['key Enter', 'key n', 'type 5', 'key Enter']);
    await expectPicture(page, both.picture);
    assert.equal(await saveData.textContent(), 'Save data');
    const data = await downloaded(page, () => saveData.click());
    assert.equal(data.name, `${STAMP}.csv`);
    assert.ok(data.bytes.length > first.csv.length, 'the second pass adds rows');
    assert.ok(data.bytes.equals(both.csv), 'the saved data is the replay tool\'s trajectories, byte for byte');

    // PrintScreen while the program runs saves the same picture; the program never sees it.
    const printed = await downloaded(page, () => page.keyboard.press('PrintScreen'));
    assert.ok(printed.bytes.equals(both.png));
    await expectPicture(page, both.picture);
    await page.context().close();
  });

  test('a beam larger than the page can keep saves its first projectiles whole, and says so', async () => {
    const page = await openWithValue('?n=3000', 'n', '3000');
    await page.keyboard.press('Enter');
    const saveData = page.locator('[data-action="save-data"]');
    await saveData.getByText(/^Save data \(the first \d+ projectiles\)$/).waitFor({ timeout: 120000 });
    const kept = Number((await saveData.textContent()).match(/\d+/)[0]);
    assert.ok(kept > 1000 && kept < 3000, `${kept} projectiles kept`);
    const data = await downloaded(page, () => saveData.click());
    const all = replayFiles('keep-large', ['key Tab 2', 'key Del 6', 'type 3000', 'key Enter']).csv;
    // The replay tool's file up to the end of projectile `kept`: the next row is the next one's.
    assert.ok(data.bytes.equals(all.subarray(0, data.bytes.length)));
    assert.equal(all.subarray(data.bytes.length, data.bytes.length + 20).toString().split(',').slice(0, 3).join(','),
                 `1,${kept + 1},1`);
    await page.context().close();
  });

  test('a right-click on the picture is not blocked', async () => {
    const page = await openPage();
    await expectPicture(page, golden('start.png'));
    const allowed = await page.evaluate(() => document.getElementById('screen').dispatchEvent(
      new MouseEvent('contextmenu', { bubbles: true, cancelable: true, button: 2 })));
    assert.equal(allowed, true);
    await page.context().close();
  });
});

describe('the set-up in the address', () => {
  test('?case=5&n=9 types the values into the form; Enter plots what the replay tool plots for them typed', async () => {
    const page = await openWithValue('?case=5&n=9', 'n', '9');
    await waitForScreenText(page, 'Field: SELECT case (1-7) 5 (cursor at character 1 of 2).');
    await page.keyboard.press('Enter');
    const typed = replayFiles('address', ['type 5', 'key Tab 2', 'key Del 5', 'type 9', 'key Enter']);
    await expectPicture(page, typed.picture);
    await page.context().close();
  });

  test('an invalid value is typed as it stands and the program reports it as it would', async () => {
    const page = await openWithValue('?dt=abc', 'dt', 'abc');
    await page.keyboard.press('Enter');
    await waitForScreenText(page, ' INPUT SCREEN ERROR');
    const typed = replayFiles('address-letters', ['key Tab 3', 'key Del 5', 'type abc', 'key Enter']);
    await expectPicture(page, typed.picture);
    await page.context().close();
  });

  test('Copy link gives an address that, opened, shows the same form', async () => {
    const page = await openPage('', { permissions: ['clipboard-read', 'clipboard-write'] });
    await expectPicture(page, golden('start.png'));
    await page.keyboard.type('3');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Delete');
    await page.keyboard.type('12');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Delete');
    await page.keyboard.press('Delete');
    await page.keyboard.type('-7');
    await waitForScreenText(page, 'Field: Position: x0 = -7 ');
    const link = await copyLink(page);
    const values = Object.fromEntries(new URL(link).searchParams);
    assert.deepEqual(values, { case: '3', mass: '1', n: '12', dt: '0.15', x0: '-7', y0: '2', vx: '2', vy: '0' });

    const opened = await openPage('', { url: link });
    // Every value typed (the form holding them all), the cursor back at the start of the first
    // field after the last Tab.
    await opened.waitForFunction((wanted) => JSON.stringify(window.scatter2dScreen.formValues()) === wanted,
                                 JSON.stringify(values));
    await waitForScreenText(opened, 'Field: SELECT case (1-7) 3 (cursor at character 1 of 2).');
    // The same form plots the same beam.
    await page.keyboard.press('Enter');
    await opened.keyboard.press('Enter');
    const beam = replayFiles('copied', ['type 3', 'key Tab 2', 'key Del', 'type 12', 'key Tab 2', 'key Del 2', 'type -7',
                                        'key Enter']);
    await expectPicture(page, beam.picture);
    await expectPicture(opened, beam.picture);
    await page.context().close();
    await opened.context().close();
  });

  test('Copy link without a clipboard (a page served over plain http) shows the link selected in a field of the page, no dialog', async () => {
    const dialogs = [];
    const page = await openServedPage(session, '', {
      context: { viewport: { width: 1400, height: 1100 } },
      init: [() => Object.defineProperty(Navigator.prototype, 'clipboard', { get: () => undefined })],
      watch: (page) => page.on('dialog', (dialog) => {
        dialogs.push(dialog.message());
        dialog.dismiss();
      }),
    });
    await expectPicture(page, golden('start.png'));
    await page.keyboard.type('6');
    await page.waitForFunction(() => window.scatter2dScreen.formValues()?.case === '6');
    await page.locator('[data-action="copy-link"]').click();
    const field = page.getByLabel('Copy this link:');
    await field.waitFor();
    const shown = await field.evaluate((input) => ({
      value: input.value, focused: document.activeElement === input,
      selected: input.value.slice(input.selectionStart, input.selectionEnd),
    }));
    assert.equal(shown.value, `${session.server.url}?case=6&mass=1&n=5&dt=0.15&x0=-10&y0=2&vx=2&vy=0`);
    assert.deepEqual([shown.focused, shown.selected], [true, shown.value]);
    assert.deepEqual(dialogs, []);
    // The keys are the page's while the field has the focus; Esc goes back to the picture.
    await page.keyboard.press('Escape');
    await page.keyboard.press('Enter');
    await expectPicture(page, replayFiles('copied-by-hand', ['type 6', 'key Enter']).picture);
    await page.context().close();
  });

  test('Start again starts with the values the form held when the program ended', async () => {
    const page = await openPage();
    await expectPicture(page, golden('start.png'));
    await page.keyboard.type('4');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    await page.keyboard.type('8');
    await waitForScreenText(page, 'Number of Projectiles = 8');
    await page.keyboard.press('Escape');
    await page.getByRole('button', { name: 'Start again' }).click();
    await page.waitForURL(/case=4/);
    // (The form holding every value, not only the first field's: that shows before the rest is in.)
    const kept = { case: '4', mass: '1', n: '8', dt: '0.15', x0: '-10', y0: '2', vx: '2', vy: '0' };
    await page.waitForFunction((json) => JSON.stringify(window.scatter2dScreen.formValues()) === json, JSON.stringify(kept));
    await waitForScreenText(page, 'Field: SELECT case (1-7) 4');
    assert.deepEqual(await page.evaluate(() => window.scatter2dScreen.formValues()), kept);
    await page.context().close();
  });
});

describe('the screen as text', () => {
  test('#screen-text reads the top bar, the field under the cursor and the highlighted menu item', async () => {
    const page = await openPage();
    const region = page.locator('#screen-text');
    assert.equal(await region.getAttribute('aria-live'), 'polite');
    const box = await region.boundingBox();
    assert.ok(box === null || (box.width <= 1 && box.height <= 1), 'visually hidden');
    assert.equal(await page.locator('#screen').getAttribute('role'), 'img');
    assert.equal(await page.locator('html').getAttribute('lang'), 'en');

    await waitForScreenText(page, 'Top bar: Press <ENTER> to plot, <ESC> to quit');
    await waitForScreenText(page, 'Field: SELECT case (1-7) 1 (cursor at character 1 of 2).');
    await page.keyboard.press('Tab');
    await waitForScreenText(page, 'Field: Mass of Projectile = 1 (cursor at character 1 of 5).');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    await waitForScreenText(page, 'Field: Mass of Projectile = 1 (cursor at character 3 of 5).');
    await page.keyboard.press('ArrowDown');
    await waitForScreenText(page, 'Field: Number of Projectiles = 5 (cursor at character');

    await page.keyboard.press('Enter');
    await waitForScreenText(page, 'Highlighted: New Data.');
    assert.match(await screenText(page), /^Menu: New Data, QUIT, 12\/21\/26\./);
    await page.keyboard.press('ArrowRight');
    await waitForScreenText(page, 'Highlighted: QUIT.');
    await page.context().close();
  });

  test('#screen-text says how far a beam is while it is plotted, then what the screen shows', async () => {
    const page = await openWithValue('?n=3000', 'n', '3000');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => /^Plotting projectile \d+ of 3000\.$/.test(document.getElementById('screen-text').textContent));
    const during = Number((await screenText(page)).match(/\d+/)[0]);
    assert.ok(during >= 1 && during < 3000, `projectile ${during}`);
    await waitForScreenText(page, 'Highlighted: New Data.');
    assert.match(await screenText(page), /^Menu: New Data, QUIT, 12\/21\/26\./);
    await page.context().close();
  });

  test('#screen-text reads the message " INPUT SCREEN ERROR" after a letter in a field and Enter', async () => {
    const page = await openPage();
    await waitForScreenText(page, 'Field: SELECT case (1-7) 1');
    await page.keyboard.type('x');
    await waitForScreenText(page, 'Field: SELECT case (1-7) x');
    await page.keyboard.press('Enter');
    // The report stands on the top bar while the beep sounds.
    await waitForScreenText(page, 'Top bar:  INPUT SCREEN ERROR: Letters in Numeric field');
    await page.context().close();
  });
});

describe('the single file', () => {
  test('scatter2d.html opened from a file:// address shows the start screen and plots', async () => {
    // Alone in a folder: it needs nothing beside it.
    const folder = join(workDir, 'single');
    mkdirSync(folder, { recursive: true });
    copyFileSync(join(webDir, 'scatter2d.html'), join(folder, 'scatter2d.html'));
    const requests = [];
    const url = pathToFileURL(join(folder, 'scatter2d.html')).href;
    const page = await openServedPage(session, '', {
      context: { viewport: { width: 1400, height: 1100 } },
      watch: (page) => page.on('request', (request) => requests.push(request.url())),
      url,
    });
    await expectPicture(page, golden('start.png'));
    await page.keyboard.press('Enter');
    await expectPicture(page, golden('beam.png'));
    // The page's modules are in it too: the text form reads the menu.
    await waitForScreenText(page, 'Highlighted: New Data.');
    assert.deepEqual(requests.filter((each) => each !== url && !each.startsWith('blob:') && !each.startsWith('data:')), []);
    await page.context().close();
  });

  test('scatter2d.html stays under 200 KB gzipped, small enough for an e-mail', () => {
    const bytes = readFileSync(join(webDir, 'scatter2d.html'));
    const packed = gzipSync(bytes, { level: 9 }).length;
    assert.ok(packed < 200 * 1024, `scatter2d.html is ${packed} bytes gzipped`);
    // (and it is the whole program: what it carries unpacks to a WebAssembly module)
    const carried = bytes.toString().match(/<script type="application\/octet-stream" id="scatter2d-wasm">([^<]*)<\/script>/);
    assert.ok(carried, 'the single file carries its WebAssembly');
    assert.ok(WebAssembly.validate(gunzipSync(Buffer.from(carried[1], 'base64'))));
  });

  test('the single file gives the served page\'s pictures and numbers, those of the replay tool', async () => {
    // Its program is built for size, the served page's for speed: two beams of 40 projectiles
    // (case 3, then case 5 after New Data) must still show the same pixels and save the same
    // picture and trajectories, byte for byte.
    const folder = join(workDir, 'single-numbers');
    mkdirSync(folder, { recursive: true });
    copyFileSync(join(webDir, 'scatter2d.html'), join(folder, 'scatter2d.html'));
    const first = replayFiles('single-first', ['type 3', 'key Tab 2', 'key Del 5', 'type 40', 'key Enter']);
    const both = replayFiles('single-both', ['type 3', 'key Tab 2', 'key Del 5', 'type 40', 'key Enter',
                                             'key n', 'type 5', 'key Enter']);
    const results = {};
    for (const [name, url] of [['served page', undefined],
                               ['single file', pathToFileURL(join(folder, 'scatter2d.html')).href]]) {
      const page = await openPage('', { url });
      await expectPicture(page, golden('start.png'));
      await page.keyboard.type('3');
      for (let i = 0; i < 2; ++i) await page.keyboard.press('Tab');
      for (let i = 0; i < 5; ++i) await page.keyboard.press('Delete');
      await page.keyboard.type('40');
      await page.keyboard.press('Enter');
      await expectPicture(page, first.picture);
      await page.keyboard.press('n');
      await page.keyboard.type('5');
      await page.keyboard.press('Enter');
      await expectPicture(page, both.picture);
      results[name] = {
        png: (await downloaded(page, () => page.locator('[data-action="save-picture"]').click())).bytes,
        csv: (await downloaded(page, () => page.locator('[data-action="save-data"]').click())).bytes,
      };
      await page.context().close();
    }
    for (const name of ['served page', 'single file']) {
      assert.ok(results[name].png.equals(both.png), `the ${name}'s saved picture is the replay tool's snapshot`);
      assert.ok(results[name].csv.equals(both.csv), `the ${name}'s saved data are the replay tool's trajectories`);
    }
    // (and the keys did what they meant: both passes, 40 projectiles in each)
    const projectiles = new Set(both.csv.toString().trim().split('\n').slice(1).map((row) => row.split(',', 2).join()));
    assert.equal(projectiles.size, 2 * 40);
    assert.ok(projectiles.has('1,40') && projectiles.has('2,40'));
  });

  test('index.html opened from a file:// address says at once that it needs a web server, and links scatter2d.html, which runs', async () => {
    const page = await openServedPage(session, '', { context: { viewport: { width: 1400, height: 1100 } },
                                                     url: pathToFileURL(join(webDir, 'index.html')).href });
    // At once, instead of "Loading..." for ever: said by the time the page has loaded (the
    // state, not a guess at how long a loaded machine takes to open it).
    const message = page.locator('#message-text');
    assert.match(await message.textContent(), /^This page needs a web server: opened from the disk, the browser does not let it load its program\. Open scatter2d\.html/);
    const link = message.getByRole('link');
    assert.equal(await link.evaluate((a) => a.href), pathToFileURL(join(webDir, 'scatter2d.html')).href);
    await link.click();
    await page.waitForURL(/\/scatter2d\.html$/);
    await expectPicture(page, golden('start.png'));
    await page.keyboard.press('Enter');
    await expectPicture(page, golden('beam.png'));
    await page.context().close();
  });
});

describe('what the page is', () => {
  const version = readFileSync(join(sourceDir, 'CMakeLists.txt'), 'utf8').match(/^project\(scatter2d VERSION ([^ )]+)/m)?.[1];
  const words = (text) => text.replace(/\s+/g, ' ').trim();
  const licence = readFileSync(join(sourceDir, 'LICENSE'), 'utf8');
  const notices = words(readFileSync(join(sourceDir, 'docs', 'NOTICES.txt'), 'utf8'));

  for (const [name, file] of [['the served page', null], ['the single file', 'scatter2d.html']]) {
    test(`${name}: Help gives the version of project(), the MIT licence and the copyrights it carries, and links NOTICES.txt`, async () => {
      assert.ok(version, 'CMakeLists.txt names the version in project()');
      // The replay tool says the same version.
      assert.equal(execFileSync(replay, ['--version'], { encoding: 'utf8' }).split('\n')[0], `scatter2d-replay ${version}`);
      const page = await openPage('', { url: file ? pathToFileURL(join(webDir, file)).href : undefined });
      await expectPicture(page, golden('start.png'));
      await page.getByRole('button', { name: 'Help' }).click();
      const help = page.getByRole('dialog', { name: 'Help' });
      await help.waitFor();
      assert.equal(await help.locator('#help-about').textContent(), `scatter2d ${version}`);
      // The licence's text is LICENSE's, word for word; each copyright line is in NOTICES.txt,
      // ours that of LICENSE.
      const texts = await help.locator('p.licence').allTextContents();
      assert.equal(words(texts.join(' ')), words(licence.slice(licence.indexOf('Permission is hereby granted'))));
      const copyrights = await help.locator('ul.licence li').allTextContents();
      assert.deepEqual(copyrights.map((line) => line.split(': ')[0]), ['scatter2d', 'emscripten', 'musl']);
      for (const line of copyrights) assert.ok(notices.includes(words(line.slice(line.indexOf(': ') + 2))), line);
      assert.ok(licence.includes(copyrights[0].slice('scatter2d: '.length)));
      // NOTICES.txt beside the page, opened in a tab of its own: docs/NOTICES.txt.
      const link = help.getByRole('link', { name: 'NOTICES.txt' });
      const [tab] = await Promise.all([page.waitForEvent('popup'), link.click()]);
      await tab.waitForLoadState();
      assert.equal(words(await tab.locator('body').innerText()), notices);
      if (file) assert.equal(words(readFileSync(fileURLToPath(tab.url()), 'utf8')), notices);
      await page.context().close();
    });
  }
});
