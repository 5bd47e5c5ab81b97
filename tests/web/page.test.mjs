// The program in a web page, in headless Chromium, observed as a student meets it: the
// canvas's pixels against the pictures of the replay tool, the page's text, and the calls the
// page makes to the browser's audio.
//
// usage: node --test page.test.mjs   with SCATTER2D_WEB_DIR the page's folder,
//        SCATTER2D_GOLDEN_DIR the golden pictures, SCATTER2D_REPLAY the replay tool's command
//        (a program, or node and its script) and SCATTER2D_WORK_DIR a scratch folder
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import {
  expectPicture, helpShown, listedPrograms, openPage as openServedPage, pagePoint, readPicture, runReplay, testEnvironment, useBrowser,
} from './support.mjs';

const { webDir, goldenDir, replay, workDir } = testEnvironment('webDir', 'goldenDir', 'replay', 'workDir');

// Every oscillator the page starts: its wave, frequency, and when it starts and stops.
function recordTones() {
  window.scatter2dTones = [];
  const create = AudioContext.prototype.createOscillator;
  AudioContext.prototype.createOscillator = function () {
    const node = create.call(this);
    const tone = { type: null, hertz: null, started: null, stopped: null };
    window.scatter2dTones.push(tone);
    const start = node.start, stop = node.stop;
    node.start = function (...args) {
      tone.type = node.type;
      tone.hertz = node.frequency.value;
      tone.started = performance.now();
      return start.apply(node, args);
    };
    node.stop = function (...args) {
      tone.stopped = performance.now();
      return stop.apply(node, args);
    };
    return node;
  };
}

// The picture the replay tool takes of the same input (the script's snap lines).
function replayPicture(name, lines) {
  runReplay(replay, workDir, name, lines);
  return readPicture(join(workDir, `${name}.png`));
}

// The program's end as the page shows it: the notice, and the exit status 0.
async function expectEnded(page) {
  await page.getByText('The program has ended.', { exact: true }).waitFor();
  assert.equal(await page.evaluate(() => window.scatter2dExitStatus), 0);
}

// The names of the programs, in the replay tool's order, as its help lists them.
function replayProgramNames() {
  const help = execFileSync(replay[0], [...replay.slice(1), '--help'], { encoding: 'utf8' });
  return /one of (.*)\n/.exec(help)[1].split(', ');
}

const altEnter = (page) => page.keyboard.press('Alt+Enter');

// The action done, and the page waited for until it is in full screen: the id of the element
// that is.
async function fullScreenOn(page, act) {
  await act();
  await page.waitForFunction(() => document.fullscreenElement !== null);
  return page.evaluate(() => document.fullscreenElement.id);
}

// The action done, and the page waited for until it has left full screen.
async function fullScreenOff(page, act) {
  await act();
  await page.waitForFunction(() => document.fullscreenElement === null);
}

// The form as the program starts it (or as it was, where the program saw none of what the page
// did), and Enter plots the default beam.
async function expectFormThenBeam(page, start = readPicture(join(goldenDir, 'start.png'))) {
  await expectPicture(page, start);
  await page.keyboard.press('Enter');
  await expectPicture(page, readPicture(join(goldenDir, 'beam.png')));
}

const session = useBrowser(webDir);
const requests = [];

async function openPage(query = '', { viewport = { width: 1400, height: 1100 }, init = [] } = {}) {
  return openServedPage(session, query, {
    context: { viewport },
    init: [recordTones, ...init],
    watch: (page) => page.on('request', (request) => requests.push(request.url())),
  });
}

describe('the page', () => {
  test('starts with the parameter form of the window, pixel for pixel', async () => {
    const page = await openPage();
    await expectPicture(page, readPicture(join(goldenDir, 'start.png')));
    // Titled by the default program, the list's first.
    const first = await page.evaluate(() => window.Module.scatter2dNames.programs[0]);
    assert.equal(first.name, listedPrograms()[0].name);
    assert.equal(await page.title(), first.title);
    assert.equal(await page.locator('header h1').textContent(), first.title);
    // Every file came from the page's own folder.
    assert.deepEqual(requests.filter((url) => !url.startsWith(session.server.url)), []);
    await page.context().close();
  });

  test('plots the default beam on Enter, then shows the menu', async () => {
    const page = await openPage();
    await expectFormThenBeam(page);
    await page.context().close();
  });

  test('puts typed values and a click on a field where the window puts them', async () => {
    const page = await openPage();
    await expectPicture(page, readPicture(join(goldenDir, 'start.png')));
    await page.keyboard.type('3');
    const point = await pagePoint(page, 213, 219);  // the number of projectiles
    await page.mouse.click(point.x, point.y);
    await page.keyboard.type('9');
    await page.keyboard.press('Enter');
    const expected = replayPicture('typed', [
      'date 2026-12-21', 'type 3', 'click 213 219', 'type 9', 'key Enter', 'snap typed.png', 'key q',
    ]);
    await expectPicture(page, expected);
    await page.context().close();
  });

  test('sounds 220 Hz for 200 ms for letters in a numeric field', async () => {
    const page = await openPage();
    await expectPicture(page, readPicture(join(goldenDir, 'start.png')));
    await page.keyboard.type('x');
    await page.keyboard.press('Enter');
    const expected = replayPicture('letters', [
      'date 2026-12-21', 'type x', 'key Enter', 'snap letters.png', 'key q',
    ]);
    await expectPicture(page, expected);
    const tones = await page.evaluate(() => window.scatter2dTones);
    assert.equal(tones.length, 1, JSON.stringify(tones));
    const [tone] = tones;
    assert.equal(tone.type, 'square');
    // The speaker's timer divides 1193180 Hz by 5423.
    assert.ok(Math.abs(tone.hertz - 1193180 / 5423) < 0.01, `${tone.hertz} Hz`);
    assert.ok(tone.stopped !== null, 'the tone is stopped');
    // A delay returns after its time; the tone lasts at least that long and stops soon after.
    const lasted = tone.stopped - tone.started;
    assert.ok(lasted >= 199 && lasted < 2000, `the tone lasted ${lasted} ms`);
    await page.context().close();
  });

  test('shows the CGA picture for ?adapter=cga, at the 4:3 shape of its monitor', async () => {
    const page = await openPage('?adapter=cga');
    await expectPicture(page, readPicture(join(goldenDir, 'cga_start.png')));
    const box = await page.locator('#screen').boundingBox();
    assert.equal(box.width * 3, box.height * 4, JSON.stringify(box));
    await page.context().close();
  });

  test('tells a wrong ?adapter= once, on the page, and shows VGA', async () => {
    for (const query of ['?adapter=bogus', '?adapter=cga%00junk', '?adapter=']) {
      // The page's own warnings on the address (Chromium adds one of its own, on reading the
      // canvas often, when the test has to wait for the picture).
      const warnings = [];
      const page = await openServedPage(session, query, {
        context: { viewport: { width: 1400, height: 1100 } },
        watch: (page) => page.on('console', (message) => {
          if (message.type() === 'warning' && message.text().includes('adapter=')) warnings.push(message.text());
        }),
      });
      await expectPicture(page, readPicture(join(goldenDir, 'start.png')));
      const note = page.locator('#notice');
      if (query === '?adapter=') {
        assert.equal(await note.isVisible(), false, 'an empty name is the default');
        assert.deepEqual(warnings, []);
      } else {
        assert.equal(await note.isVisible(), true, query);
        assert.match(await note.textContent(), /^There is no graphics adapter ".*": showing VGA instead\. The adapters are .*vga.*ega.*ega64.*cga.*mcga.*herc/);
        assert.equal(warnings.length, 1, `${query}: ${JSON.stringify(warnings)}`);
        assert.match(warnings[0], /adapter= in the address is none of/);
      }
      await page.context().close();
    }
  });

  test('scales the picture by a whole factor, centred in the page', async () => {
    const page = await openPage('', { viewport: { width: 1500, height: 1100 } });
    await expectPicture(page, readPicture(join(goldenDir, 'start.png')));
    const stage = await page.locator('#stage').boundingBox();
    const box = await page.locator('#screen').boundingBox();
    // 640x480 fits twice into the stage (1500 wide, about 1060 high), not three times.
    assert.deepEqual([box.width, box.height], [1280, 960]);
    assert.equal(box.x - stage.x, (stage.width - 1280) / 2);
    assert.equal(Math.round(box.y - stage.y), Math.round((stage.height - 960) / 2));
    assert.equal(await page.locator('#screen').evaluate((c) => getComputedStyle(c).imageRendering), 'pixelated');
    await page.context().close();
  });

  test('goes full screen and back on Alt+Enter and on its button, which are no keys for the program', async () => {
    const page = await openPage();
    const start = readPicture(join(goldenDir, 'start.png'));
    await expectPicture(page, start);
    assert.equal(await fullScreenOn(page, () => altEnter(page)), 'stage');
    // The picture is placed anew in the whole screen: a whole factor, centred.
    await page.waitForFunction(() => {
      const stage = document.getElementById('stage').getBoundingClientRect();
      const box = document.getElementById('screen').getBoundingClientRect();
      return Math.abs(box.left - stage.left - (stage.width - box.width) / 2) < 1 && box.width % 640 === 0;
    });
    await fullScreenOff(page, () => altEnter(page));
    assert.equal(await fullScreenOn(page, () => page.getByRole('button', { name: 'Full screen' }).click()), 'stage');
    await fullScreenOff(page, () => page.evaluate(() => document.exitFullscreen()));
    await expectFormThenBeam(page, start);
    await page.context().close();
  });

  test('takes the key pad along into full screen on Alt+Enter while the pad is shown, as its button does', async () => {
    const page = await openPage();
    const start = readPicture(join(goldenDir, 'start.png'));
    await expectPicture(page, start);
    await page.getByRole('button', { name: 'Keys' }).click();
    assert.equal(await page.locator('#pad').isVisible(), true);
    assert.equal(await fullScreenOn(page, () => altEnter(page)), 'play');
    assert.equal(await page.locator('#pad').isVisible(), true);
    await fullScreenOff(page, () => altEnter(page));
    assert.equal(await fullScreenOn(page, () => page.getByRole('button', { name: 'Full screen' }).click()), 'play');
    await fullScreenOff(page, () => altEnter(page));
    // The pad hidden again: only the picture.
    await page.getByRole('button', { name: 'Keys' }).click();
    assert.equal(await page.locator('#pad').isVisible(), false);
    assert.equal(await fullScreenOn(page, () => altEnter(page)), 'stage');
    await fullScreenOff(page, () => altEnter(page));
    await expectFormThenBeam(page, start);
    await page.context().close();
  });

  test('ends with exit status 0 on Esc, says so and starts again when asked', async () => {
    const page = await openPage();
    await expectPicture(page, readPicture(join(goldenDir, 'start.png')));
    await page.keyboard.press('Escape');
    await expectEnded(page);
    await page.getByRole('button', { name: 'Start again' }).click();
    await expectPicture(page, readPicture(join(goldenDir, 'start.png')));
    await page.context().close();
  });

  test('ends with exit status 0 on QUIT', async () => {
    const page = await openPage();
    await expectFormThenBeam(page);
    await page.keyboard.press('q');
    await expectEnded(page);
    await page.context().close();
  });

  // Each program of the list, by its name in the address: its form (each program's own tests, in
  // its folder, check its pictures), its title, its Help, the adapter links keeping it; Esc ends
  // it.
  listedPrograms().forEach(({ name, folder }, i) => {
    test(`runs ${folder} for ?program=${name}: its form, its title, its Help then the page's, Esc ends it`, async () => {
      const page = await openPage(`?program=${name}`);
      await page.waitForFunction(() => window.scatter2dScreen.formValues() !== null);
      // The module hands the page the names of its table of programs, as the replay tool lists them.
      const names = await page.evaluate(() => window.Module.scatter2dNames.programs);
      assert.deepEqual(names.map((program) => program.name), replayProgramNames());
      const program = names[i];
      assert.equal(program.name, name);
      assert.equal(await page.title(), program.title);
      assert.equal(await page.locator('header h1').textContent(), program.title);
      // The adapter links keep a program that is not the default.
      assert.equal(await page.getByRole('link', { name: 'CGA', exact: true }).getAttribute('href'),
                   i === 0 ? '?adapter=cga' : `?adapter=cga&program=${name}`);
      // Help: the sections of the program's own Help text, then the page's.
      await page.getByRole('button', { name: 'Help' }).click();
      await page.getByRole('dialog', { name: 'Help' }).waitFor();
      const own = program.help.trim().split('\n\n').map((section) => {
        const [title, ...lines] = section.split('\n');
        return { title, lines };
      });
      const shown = await helpShown(page);
      assert.ok(own.length >= 2, program.help);
      assert.deepEqual(shown.slice(0, own.length), own);
      assert.deepEqual(shown.slice(own.length).map((section) => section.title), ['The page']);
      // Each program's Help is its own.
      assert.equal(new Set(names.map((each) => each.help)).size, names.length);
      await page.keyboard.press('Escape');
      await page.keyboard.press('Escape');
      await expectEnded(page);
      await page.context().close();
    });
  });

  test('names the programs for a ?program= it does not have, and runs the default program instead', async () => {
    const page = await openPage('?program=pendulum');
    await page.getByText('There is no program "pendulum" here').waitFor();
    // The programs named are the replay tool's, in its order.
    const notice = await page.locator('#notice').textContent();
    const { title } = await page.evaluate(() => window.Module.scatter2dNames.programs[0]);
    assert.ok(notice.includes(`running the ${title} instead. The programs are "`), notice);
    assert.deepEqual([...notice.split('The programs are ')[1].split('(?program=')[0].matchAll(/"([^"]*)"/g)].map((m) => m[1]),
                     replayProgramNames());
    assert.equal(await page.title(), title);
    await expectPicture(page, readPicture(join(goldenDir, 'start.png')));
    await page.context().close();
  });

  test('tells a browser without WebAssembly so in plain words', async () => {
    const page = await openPage('', { init: [() => { delete window.WebAssembly; }] });
    await page.getByText('This browser cannot run WebAssembly').waitFor();
    assert.ok(!requests.some((url) => url.endsWith('.wasm') && url.includes('nowasm')));
    await page.context().close();
  });
});
