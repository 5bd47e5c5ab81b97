// The page's keys in headless Chromium: the program gets the keys it reads and nothing else
// (the browser keeps its shortcuts), Help opens, holds the focus and its Esc never reaches the
// program, a keyboard user reaches every control of the page from the picture and comes back,
// only the picture passes keys to the program, and the page's words for an unknown adapter or
// program and for the end.
//
// usage: node --test keys.test.mjs   with SCATTER2D_WEB_DIR, SCATTER2D_GOLDEN_DIR,
//        SCATTER2D_REPLAY and SCATTER2D_WORK_DIR as for page.test.mjs
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { expectPicture, openPage as openServedPage, placedPicture, readPicture, runReplay, testEnvironment, useBrowser } from './support.mjs';

const { webDir, goldenDir, replay, workDir } = testEnvironment('webDir', 'goldenDir', 'replay', 'workDir');

// The replay's picture after those lines; `end` ends the program there.
function replayPicture(name, lines, end) {
  runReplay(replay, workDir, name, ['date 2026-12-21', ...lines, `snap ${name}.png`, end]);
  return readPicture(join(workDir, `${name}.png`));
}

// Whether the page withheld the browser's action for each key press (seen last, on the way
// back up to the window).
function recordPrevented() {
  window.scatter2dPrevented = [];
  window.addEventListener('keydown', (event) => {
    const held = [event.ctrlKey && 'Control', event.altKey && 'Alt', event.shiftKey && 'Shift'].filter(Boolean);
    window.scatter2dPrevented.push([[...held, event.key].join('+'), event.defaultPrevented]);
  });
}

const session = useBrowser(webDir);

async function openPage(query = '') {
  const consoleLines = [];
  const page = await openServedPage(session, query, {
    context: { viewport: { width: 1366, height: 768 } },
    init: [recordPrevented],
    watch: (page) => page.on('console', (message) => consoleLines.push(message.text())),
  });
  return { page, consoleLines };
}

describe('the page and the keys', () => {
  test('takes the keys the program reads and leaves the browser its own', async () => {
    const { page } = await openPage();
    await expectPicture(page, readPicture(join(goldenDir, 'start.png')));
    const presses = [
      ['ArrowRight', true], ['Tab', true], ['Shift+Tab', true], ['Tab', true],
      ['Control+l', false], ['Control+f', false], ['F12', false], ['Alt+d', false], ['Control+c', false],
      ['Control+v', false], ['Control+p', false], ['Control+ArrowLeft', false],
      ['7', true], ['ArrowDown', true], ['ArrowUp', true], ['F1', true],
    ];
    for (const [key] of presses) await page.keyboard.press(key);
    // The program saw exactly the keys taken: its picture is the replay's of those alone.
    const expected = replayPicture('keys-taken', [
      'key Right', 'key Tab', 'type 7', 'key Down', 'key Up', 'key F1',
    ], 'type q');  // Shift+Tab went back a field and Tab on again: the mass takes the 7
    await expectPicture(page, expected);
    for (const [key] of [['ArrowRight'], ['ArrowLeft'], ['n']]) await page.keyboard.press(key);
    await expectPicture(page, replayPicture('keys-menu', [
      'key Right', 'key Tab', 'type 7', 'key Down', 'key Up', 'key F1', 'key Right', 'key Left', 'type n',
    ], 'key Esc'));
    const prevented = await page.evaluate(() => window.scatter2dPrevented);
    // One keydown for each press, the modifier's own first.
    const pressed = prevented.filter(([key]) => !['Control', 'Alt', 'Shift'].includes(key.split('+').pop()));
    const expectedTaken = [...presses, ['ArrowRight', true], ['ArrowLeft', true], ['n', true]];
    assert.deepEqual(pressed.map(([, taken]) => taken), expectedTaken.map(([, taken]) => taken), JSON.stringify(pressed));
    await page.context().close();
  });

  test('shows the key pad on its button; keys clicked with the mouse leave the keyboard\'s keys to the program', async () => {
    const { page } = await openPage();
    await expectPicture(page, readPicture(join(goldenDir, 'start.png')));
    assert.equal(await page.locator('#pad').isHidden(), true);
    await page.getByRole('button', { name: 'Keys' }).click();
    await page.locator('#pad').waitFor();
    await page.locator('#pad button[data-key="3"]').click();
    // A Space and an Enter from the keyboard are the program's, not presses of the pad's 3.
    await page.keyboard.press(' ');
    await page.keyboard.press('Enter');
    await expectPicture(page, replayPicture('pad-and-keyboard', ['type 3', 'key Space', 'key Enter'], 'type q'));
    await page.getByRole('button', { name: 'Keys' }).click();
    await page.locator('#pad').waitFor({ state: 'hidden' });
    await page.context().close();
  });

  test('opens Help and closes it on Esc, which never reaches the program', async () => {
    const { page } = await openPage();
    await expectPicture(page, readPicture(join(goldenDir, 'start.png')));
    await page.getByRole('button', { name: 'Help' }).click();
    const help = page.getByRole('dialog', { name: 'Help' });
    await help.waitFor();
    for (const words of ['overwrites', 'New Data', 'Case 7', '2 to 20', 'Save picture', 'Ctrl+M']) {
      assert.match(await help.textContent(), new RegExp(words.replace('+', '\\+')));
    }
    // Keys typed while Help is open are the page's.
    await page.keyboard.press('5');
    await page.keyboard.press('Escape');
    await help.waitFor({ state: 'hidden' });
    // The program still runs its form, untouched, and Enter plots the default beam.
    await page.keyboard.press('Enter');
    await expectPicture(page, readPicture(join(goldenDir, 'beam.png')));
    // Its close button closes it too.
    await page.getByRole('button', { name: 'Help' }).click();
    await help.getByRole('button', { name: 'Close' }).click();
    await help.waitFor({ state: 'hidden' });
    await page.context().close();
  });

  test('lets a keyboard user go to the page\'s buttons with Ctrl+M and back, the program waiting', async () => {
    const { page } = await openPage();
    await expectPicture(page, readPicture(join(goldenDir, 'start.png')));
    await page.keyboard.type('3');
    await page.keyboard.press('Control+m');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'help-button');
    // Tab and Shift+Tab now move among the page's controls; the program sees none of it.
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'pad-button');
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.type('9');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'help-button');
    await page.keyboard.press('Control+m');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'stage');
    await page.keyboard.press('Tab');
    await page.keyboard.type('2');
    // Esc on a page button goes back to the picture, and only the second Esc quits.
    await page.keyboard.press('Control+m');
    await page.keyboard.press('Escape');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'stage');
    await page.keyboard.press('Enter');
    await expectPicture(page, replayPicture('keys-away', ['type 3', 'key Tab', 'type 2', 'key Enter'], 'type q'));
    await page.context().close();
  });

  // The name of the element that has the focus: the picture's id, else a control's words.
  const focused = (page) => page.evaluate(() => {
    const at = document.activeElement;
    return at.id === 'stage' ? 'the picture' : (at.getAttribute('aria-label') || at.textContent).trim();
  });
  // The names of the focus's places as the key is pressed again and again from where it is,
  // up to the picture (or `most` presses).
  async function focusRound(page, key, most = 40) {
    const places = [await focused(page)];
    for (let i = 0; i < most && places[places.length - 1] !== 'the picture'; ++i) {
      await page.keyboard.press(key);
      places.push(await focused(page));
    }
    return places;
  }

  test('from the picture, Ctrl+M and Tab go through every control of the page and back into it, Shift+Tab the other way round; the program sees none of it', async () => {
    const { page } = await openPage();
    await expectPicture(page, readPicture(join(goldenDir, 'start.png')));
    await page.keyboard.press('Enter');
    await expectPicture(page, readPicture(join(goldenDir, 'beam.png')));
    const programs = await page.evaluate(() => window.Module.scatter2dNames.programs.map((program) => program.title));
    const controls = ['Help', 'Keys', 'Full screen', 'Save picture', 'Save data', 'Copy link',
                      'VGA', 'EGA', 'EGA 64K', 'CGA', 'MCGA', 'Hercules', ...programs];
    // One link a program of the list, as the replay tool's help names them.
    const help = execFileSync(replay[0], [...replay.slice(1), '--help'], { encoding: 'utf8' });
    assert.equal(programs.length, /one of (.*)\n/.exec(help)[1].split(', ').length, JSON.stringify(programs));
    await page.keyboard.press('Control+m');
    assert.deepEqual(await focusRound(page, 'Tab'), [...controls, 'the picture']);
    // To the last control, and back round with Shift+Tab.
    await page.keyboard.press('Control+m');
    for (let i = 1; i < controls.length; ++i) await page.keyboard.press('Tab');
    assert.deepEqual(await focusRound(page, 'Shift+Tab'), [...controls.reverse(), 'the picture']);
    // Shift+Tab from the first control goes back into the picture too.
    await page.keyboard.press('Control+m');
    await page.keyboard.press('Shift+Tab');
    assert.equal(await focused(page), 'the picture');
    // The menu never saw a Tab (each would have moved its selection): Right moves it once.
    await page.keyboard.press('ArrowRight');
    await expectPicture(page, replayPicture('keys-round', ['key Enter', 'key Right'], 'key Enter'));
    await page.context().close();
  });

  test('Help holds the focus while open, the rest of the page out of reach, and Esc gives it back where it was', async () => {
    const { page } = await openPage();
    await expectPicture(page, readPicture(join(goldenDir, 'start.png')));
    await page.keyboard.press('Control+m');
    await page.keyboard.press('Enter');
    const help = page.getByRole('dialog', { name: 'Help' });
    await help.waitFor();
    assert.equal(await help.getAttribute('aria-modal'), 'true');
    const inHelp = () => page.evaluate(() => document.getElementById('help').contains(document.activeElement));
    const places = [await focused(page)];
    for (let i = 0; i < 3; ++i) {
      await page.keyboard.press('Tab');
      assert.ok(await inHelp(), `Tab ${i + 1} stays in Help`);
      places.push(await focused(page));
    }
    assert.deepEqual(places, ['Close', 'NOTICES.txt', 'Close', 'NOTICES.txt']);
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('Shift+Tab');
    assert.equal(await focused(page), 'NOTICES.txt');
    // A click beside Help, on the form's number of projectiles, takes neither the focus nor
    // reaches the program.
    const box = await page.locator('#screen').boundingBox();
    await page.mouse.click(box.x + (213.5 * box.width) / 640, box.y + (219.5 * box.height) / 480);
    assert.ok(await inHelp(), 'the focus stays in Help');
    await page.keyboard.press('Escape');
    await help.waitFor({ state: 'hidden' });
    assert.equal(await focused(page), 'Help');
    await page.keyboard.press('Escape');
    assert.equal(await focused(page), 'the picture');
    // The 9 goes into the case field, where the cursor was before Help opened.
    await page.keyboard.type('9');
    await page.keyboard.press('Enter');
    await expectPicture(page, replayPicture('keys-help', ['type 9', 'key Enter'], 'type q'));
    await page.context().close();
  });

  test('only the picture passes keys to the program: with the focus on the page itself, keys are the page\'s', async () => {
    const { page } = await openPage();
    await expectPicture(page, readPicture(join(goldenDir, 'start.png')));
    // A click on the header's empty middle leaves the focus on the page itself.
    const header = await page.locator('header').boundingBox();
    await page.mouse.click(header.x + header.width / 2, header.y + header.height / 2);
    assert.equal(await page.evaluate(() => document.activeElement === document.body), true);
    await page.keyboard.type('7');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Escape');  // from the page itself, back to the picture
    assert.equal(await focused(page), 'the picture');
    await page.keyboard.type('3');
    await page.keyboard.press('Enter');
    await expectPicture(page, replayPicture('keys-page', ['type 3', 'key Enter'], 'type q'));
    await page.context().close();
  });

  test('says so for an adapter it does not know, names all six, and shows VGA', async () => {
    const { page, consoleLines } = await openPage('?adapter=xga');
    await expectPicture(page, readPicture(join(goldenDir, 'start.png')));
    const notice = await page.locator('#notice').textContent();
    assert.match(notice, /There is no graphics adapter "xga": showing VGA instead\. The adapters are "vga", "ega", "ega64", "cga", "mcga" and "herc"/);
    const links = await page.locator('#adapters a').evaluateAll((all) => all.map((a) => a.getAttribute('href')));
    assert.deepEqual(links, ['vga', 'ega', 'ega64', 'cga', 'mcga', 'herc'].map((name) => `?adapter=${name}`));
    assert.ok(consoleLines.some((line) => line.includes('adapter=')), 'the backend warns on the console');
    await page.keyboard.press('Escape');
    await page.getByText('The program has ended.', { exact: true }).waitFor();
    assert.ok(consoleLines.includes('The program ended with exit status 0.'), consoleLines.join('\n'));
    await page.context().close();
  });

  test('closes the notice from the keyboard, and the picture takes the room it leaves', async () => {
    const { page } = await openPage('?program=bogus&adapter=xga');
    const start = readPicture(join(goldenDir, 'start.png'));
    await expectPicture(page, start);
    const before = await placedPicture(page);
    const notice = await page.locator('#notice').boundingBox();
    assert.ok(notice.height > 0);
    const close = page.getByRole('button', { name: 'Close the notice' });
    assert.equal(await close.isVisible(), true);
    // From the picture to the page's buttons, then Tab to the close button and Enter.
    await page.keyboard.press('Control+m');
    let reached = false;
    for (let i = 0; i < 10 && !reached; ++i) {
      reached = await page.evaluate(() => document.activeElement.id === 'notice-close');
      if (!reached) await page.keyboard.press('Tab');
    }
    assert.ok(reached, 'Tab reaches the close button');
    await page.keyboard.press('Enter');
    assert.equal(await page.locator('#notice').isVisible(), false);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'stage');
    const after = await placedPicture(page);
    assert.ok(Math.abs(after.stage.height - (before.stage.height + notice.height)) < 1, JSON.stringify({ before, after, notice }));
    // The picture fills the height left to it, which is now larger.
    assert.ok(after.picture.height > before.picture.height, JSON.stringify({ before, after }));
    assert.ok(after.picture.height >= 0.9 * after.stage.height && after.picture.height <= after.stage.height + 0.5,
              JSON.stringify(after));
    // The program saw none of it: the form as it was, and Enter plots.
    await expectPicture(page, start);
    await page.keyboard.press('Enter');
    await expectPicture(page, readPicture(join(goldenDir, 'beam.png')));
    await page.context().close();
  });
});
