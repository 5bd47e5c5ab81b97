// The page on a touch screen with no keyboard at all, in headless Chromium: the key pad and
// taps on the picture drive the program, and every picture equals the replay tool's of the
// same keys; the pad shows the keys the screen in front reads, a double tap is one key, and
// full screen has a way out.
//
// usage: node --test touch.test.mjs   with SCATTER2D_WEB_DIR, SCATTER2D_GOLDEN_DIR,
//        SCATTER2D_REPLAY and SCATTER2D_WORK_DIR as for page.test.mjs
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { expectPicture, listedPrograms, openPage, pagePoint, readPicture, runReplay, testEnvironment, TODAY, useBrowser } from './support.mjs';

const { webDir, goldenDir, replay, workDir } = testEnvironment('webDir', 'goldenDir', 'replay', 'workDir');

// The pictures the replay tool takes of the same input to the default program, by the names
// of the snap lines.
function replayPictures(name, lines) {
  runReplay(replay, workDir, name, ['date 2026-12-21', ...lines]);
  const pictures = {};
  for (const line of lines) {
    const snap = /^snap (\S+)\.png$/.exec(line);
    if (snap) pictures[snap[1]] = readPicture(join(workDir, `${snap[1]}.png`));
  }
  return pictures;
}

// Every keyboard event the page sees.
function recordKeyboard() {
  window.scatter2dKeyEvents = [];
  for (const type of ['keydown', 'keyup', 'keypress']) {
    window.addEventListener(type, (event) => window.scatter2dKeyEvents.push(`${type} ${event.key}`), true);
  }
}

const session = useBrowser(webDir);

async function openTouchPage(viewport, query = '', deviceScaleFactor = 2) {
  return openPage(session, query, {
    context: { viewport, hasTouch: true, isMobile: true, deviceScaleFactor },
    init: [recordKeyboard],
  });
}

// Taps on the key pad's buttons, one after the other.
async function tapKeys(page, ...names) {
  for (const name of names) await page.locator(`#pad button[data-key="${name}"]`).tap();
}

describe('the page on a touch screen', () => {
  for (const viewport of [{ width: 1024, height: 768 }, { width: 390, height: 844 }]) {
    test(`plots, takes New Data, plots again and quits by taps alone (${viewport.width}x${viewport.height})`, async () => {
      const expected = replayPictures(`touch-${viewport.width}`, [
        'type 5', 'click 213 219', 'type 9', 'key Enter', `snap touch-${viewport.width}-beam.png`,
        'type n', `snap touch-${viewport.width}-form.png`, 'key Del', 'type 1', 'key Enter',
        `snap touch-${viewport.width}-again.png`, 'type q',
      ]);
      const page = await openTouchPage(viewport);
      await expectPicture(page, readPicture(join(goldenDir, 'start.png')));
      // The pad shows by itself on a touch screen, and never covers the picture.
      await page.locator('#pad').waitFor();
      const pad = await page.locator('#pad').boundingBox();
      const picture = await page.locator('#screen').boundingBox();
      const apart = pad.x >= picture.x + picture.width - 0.5 || pad.y >= picture.y + picture.height - 0.5;
      assert.ok(apart, `pad ${JSON.stringify(pad)}, picture ${JSON.stringify(picture)}`);

      await tapKeys(page, '5');
      const field = await pagePoint(page, 213, 219);  // the number of projectiles
      await page.touchscreen.tap(field.x, field.y);
      await tapKeys(page, '9', 'Enter');
      await expectPicture(page, expected[`touch-${viewport.width}-beam`]);
      await tapKeys(page, 'n');
      await expectPicture(page, expected[`touch-${viewport.width}-form`]);
      await tapKeys(page, 'Del', '1', 'Enter');
      await expectPicture(page, expected[`touch-${viewport.width}-again`]);
      await tapKeys(page, 'q');
      await page.getByText('The program has ended.').waitFor();
      assert.equal(await page.evaluate(() => window.scatter2dExitStatus), 0);
      assert.deepEqual(await page.evaluate(() => window.scatter2dKeyEvents), []);
      await page.context().close();
    });
  }

  test('on a touch screen with a mouse too, the pad comes with the first touch, and that touch lands where it was', async () => {
    // A fine pointer (a laptop's touchpad) besides the touch screen: no pad at first.
    const page = await openPage(session, '', {
      context: { viewport: { width: 1024, height: 768 }, hasTouch: true },
      init: [() => {
        const query = window.matchMedia.bind(window);
        window.matchMedia = (text) => (text.includes('pointer: coarse') ? { matches: false } : query(text));
      }],
    });
    await expectPicture(page, readPicture(join(goldenDir, 'start.png')));
    assert.equal(await page.locator('#pad').isHidden(), true);
    const before = await page.locator('#screen').boundingBox();
    const field = await pagePoint(page, 213, 219);  // the number of projectiles
    await page.touchscreen.tap(field.x, field.y);
    await page.locator('#pad').waitFor();
    // The pad took room from the picture, which is placed anew, smaller.
    await page.waitForFunction((width) => document.getElementById('screen').getBoundingClientRect().width < width,
                                before.width);
    await tapKeys(page, '9', 'Enter');
    const expected = replayPictures('first-touch', ['click 213 219', 'type 9', 'key Enter', 'snap first-touch.png', 'type q']);
    await expectPicture(page, expected['first-touch']);
    await page.context().close();
  });

  test('goes full screen with the key pad, which still types', async () => {
    const page = await openTouchPage({ width: 1024, height: 768 });
    await expectPicture(page, readPicture(join(goldenDir, 'start.png')));
    await page.getByRole('button', { name: 'Full screen' }).tap();
    await page.waitForFunction(() => document.fullscreenElement?.id === 'play');
    assert.equal(await page.locator('#pad').isVisible(), true);
    await tapKeys(page, 'Enter');
    await expectPicture(page, readPicture(join(goldenDir, 'beam.png')));
    await page.evaluate(() => document.exitFullscreen());
    await page.context().close();
  });

  test('names every key the pad has as the replay tool names it, with the menu letters of each program', async () => {
    const common = ['0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '-', '+', '.', 'E', 'Space', 'Backspace', 'Del', 'Ins',
                    'Left', 'Right', 'Up', 'Down', 'Tab', 'Enter', 'Esc', 'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8',
                    'F9', 'F10', 'Home', 'End', 'PgUp', 'PgDn'];
    for (const { name } of listedPrograms()) {
      const page = await openTouchPage({ width: 1024, height: 768 }, `?program=${name}`);
      await page.locator('#pad').waitFor();
      const keys = await page.locator('#pad button[data-key]').evaluateAll((buttons) => buttons.map((b) => b.dataset.key));
      // The letters of the program's menu captions, as its descriptor has them.
      const letters = await page.evaluate((name) => window.Module.scatter2dNames.programs.find((p) => p.name === name)
        .menu.map(([letter]) => letter), name);
      assert.ok(letters.includes('q'), `${name}: its menu has QUIT`);
      assert.deepEqual([...keys].sort(), [...common, ...new Set(letters)].sort(), name);
      await page.context().close();
    }
  });

  // The keys the pad shows now, in the order shown.
  const shownKeys = (page) => page.locator('#pad button').evaluateAll((buttons) => buttons
    .filter((button) => button.checkVisibility())
    .sort((a, b) => Number(a.style.order) - Number(b.style.order))
    .map((button) => button.dataset.key ?? button.dataset.action));
  const FORM = ['7', '8', '9', '-', '+', 'Backspace', '4', '5', '6', '.', 'E', 'Del', '1', '2', '3', '0', 'Space', 'Ins',
                'Tab', 'Left', 'Right', 'Up', 'Down', 'PgDn', 'F1', 'Esc', 'more-keys', 'Enter'];
  const MENU = ['Left', 'Right', 'F1', 'Enter'];
  for (const { name, folder } of listedPrograms()) {
    test(`${folder}: the pad shows the form's keys on the form, no menu letter, and in the menu its letters`, async () => {
      const page = await openTouchPage({ width: 1024, height: 768 }, `?program=${name}`);
      await page.locator('#pad button[data-key="Enter"]').waitFor();
      await page.waitForFunction(() => document.getElementById('screen-text').textContent.includes('Field:'));
      assert.deepEqual(await shownKeys(page), FORM);
      await page.locator('#pad [data-action="more-keys"]').tap();
      assert.deepEqual(await shownKeys(page), ['F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10', 'Home', 'End',
                                               'PgUp', 'PgDn', 'more-keys']);
      assert.equal(await page.locator('#pad [data-action="more-keys"]').textContent(), 'Back');
      await page.locator('#pad [data-action="more-keys"]').tap();
      await tapKeys(page, 'Enter');
      await page.waitForFunction(() => document.getElementById('pad').dataset.face === 'menu');
      // The letters of the items on the bar, in its order (the captions as the screen reads them).
      await page.waitForFunction(() => /^Menu: /.test(document.getElementById('screen-text').textContent));
      const bar = (await page.locator('#screen-text').textContent()).match(/^Menu: (.*)\.\n/)[1].split(', ');
      const menu = await page.evaluate((name) => window.Module.scatter2dNames.programs.find((p) => p.name === name).menu, name);
      const letters = bar.flatMap((item) => menu.filter(([, caption]) => caption === item).map(([letter]) => letter));
      assert.ok(letters.length >= 2 && letters.includes('n') && letters.at(-1) === 'q', letters.join());
      assert.deepEqual(await shownKeys(page), [...letters, ...MENU]);
      assert.equal(await page.locator('#pad button[data-key="Enter"]').getAttribute('aria-label'),
                   'Enter: choose the highlighted item');
      // New Data: the form's keys again.
      await tapKeys(page, 'n');
      await page.waitForFunction(() => document.getElementById('pad').dataset.face === 'form');
      assert.deepEqual(await shownKeys(page), FORM);
      assert.deepEqual(await page.evaluate(() => window.scatter2dKeyEvents), []);
      await page.context().close();
    });
  }

  test('a double tap on Plot, the taps 120 ms apart, plots once: the beam and its menu stay', async () => {
    const page = await openTouchPage({ width: 1024, height: 768 });
    await expectPicture(page, readPicture(join(goldenDir, 'start.png')));
    const plot = await page.locator('#pad button[data-key="Enter"]').boundingBox();
    const at = { x: plot.x + plot.width / 2, y: plot.y + plot.height / 2 };
    await page.evaluate(() => {
      window.scatter2dTaps = [];
      document.getElementById('pad').addEventListener('click', (event) => window.scatter2dTaps.push(event.timeStamp), true);
    });
    // The student's second tap comes 120 ms after the first by the page's clock, which the
    // test holds while the student taps (the touches take their times from it), however late a
    // loaded machine delivers them: sent one after the other they came 405 ms apart on two
    // processors with a build beside, past the pad's quiet time.
    await page.clock.pauseAt(TODAY);
    await page.touchscreen.tap(at.x, at.y);
    await page.clock.runFor(120);
    await page.touchscreen.tap(at.x, at.y);
    await page.clock.resume();
    const taps = await page.evaluate(() => window.scatter2dTaps);
    assert.ok(taps.length === 2 && Math.abs(taps[1] - taps[0] - 120) < 1, `the page saw the taps at ${taps.join(', ')} ms`);
    await expectPicture(page, readPicture(join(goldenDir, 'beam.png')));
    // Had the second tap been an Enter, the menu would have taken it at once (New Data); the
    // next key reaches the menu: Right selects QUIT.
    await tapKeys(page, 'Right');
    const expected = replayPictures('double-tap', ['key Enter', 'key Right', 'snap double-tap.png', 'key Enter']);
    await expectPicture(page, expected['double-tap']);
    await page.context().close();
  });

  test('leaves full screen by a tap on the pad\'s way out; from a tap, full screen takes the pad along even where it was hidden', async () => {
    const page = await openTouchPage({ width: 1024, height: 768 });
    await expectPicture(page, readPicture(join(goldenDir, 'start.png')));
    const exit = page.locator('#pad [data-action="exit-full-screen"]');
    assert.equal(await exit.isVisible(), false, 'no way out of a full screen that is not');
    for (const hideThePad of [false, true]) {
      if (hideThePad) {
        await page.getByRole('button', { name: 'Keys' }).tap();
        await page.locator('#pad').waitFor({ state: 'hidden' });
      }
      await page.getByRole('button', { name: 'Full screen' }).tap();
      await page.waitForFunction(() => document.fullscreenElement?.id === 'play');
      assert.equal(await page.locator('#pad').isVisible(), true);
      await exit.tap();
      await page.waitForFunction(() => document.fullscreenElement === null);
      assert.equal(await exit.isVisible(), false);
    }
    await tapKeys(page, 'Enter');
    await expectPicture(page, readPicture(join(goldenDir, 'beam.png')));
    await page.context().close();
  });

  test('shows the picture sharply scaled: its colours where the screen is of one colour, edges blended over one device pixel at most', async () => {
    const page = await openTouchPage({ width: 1366, height: 768 }, '', 1);
    await expectPicture(page, readPicture(join(goldenDir, 'start.png')));
    await tapKeys(page, 'Enter');
    const start = readPicture(join(goldenDir, 'beam.png'));  // the menu: nothing blinks
    await expectPicture(page, start);
    await page.waitForFunction(() => !document.getElementById('view').hidden);
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    // Each device pixel of the view whose screen pixel and its eight neighbours have one
    // colour shows that colour exactly.
    const { width, height, rgba, box } = await page.evaluate(() => {
      const view = document.getElementById('view');
      const data = view.getContext('2d').getImageData(0, 0, view.width, view.height).data;
      return { width: view.width, height: view.height, rgba: Array.from(data), box: view.getBoundingClientRect().toJSON() };
    });
    const screenBox = await page.locator('#screen').boundingBox();
    assert.deepEqual([box.x, box.y, box.width, box.height], [screenBox.x, screenBox.y, screenBox.width, screenBox.height]);
    assert.ok(width % 640 !== 0, `a size between whole factors: ${width}x${height}`);
    const { PALETTE } = await import('./pictures.mjs');
    let checked = 0, wrong = 0;
    for (let dy = 0; dy < height; dy += 3) {
      for (let dx = 0; dx < width; dx += 3) {
        const sx = Math.floor(((dx + 0.5) * 640) / width), sy = Math.floor(((dy + 0.5) * 480) / height);
        if (sx < 1 || sy < 1 || sx > 638 || sy > 478) continue;
        const c = start.pixels[sy * 640 + sx];
        let uniform = true;
        for (let j = -1; j <= 1; ++j) for (let i = -1; i <= 1; ++i) uniform &&= start.pixels[(sy + j) * 640 + sx + i] === c;
        if (!uniform) continue;
        ++checked;
        const at = 4 * (dy * width + dx);
        if (rgba[at] !== PALETTE[3 * c] || rgba[at + 1] !== PALETTE[3 * c + 1] || rgba[at + 2] !== PALETTE[3 * c + 2]) ++wrong;
      }
    }
    assert.ok(checked > 10000, `${checked} pixels checked`);
    assert.equal(wrong, 0, `${wrong} of ${checked} pixels show another colour`);
    // Crisp: where a row of the screen changes from one colour to another (each two pixels
    // wide, the rows above and below the same), at most one device pixel between the two
    // pixels' middles shows a blend; a smooth scaling of the screen itself blends two.
    const sameColour = (at, c) => rgba[at] === PALETTE[3 * c] && rgba[at + 1] === PALETTE[3 * c + 1] && rgba[at + 2] === PALETTE[3 * c + 2];
    let edges = 0, blurred = 0;
    for (let sy = 1; sy < 479; ++sy) {
      const dy = Math.floor(((sy + 0.5) * height) / 480);
      for (let sx = 1; sx < 637; ++sx) {
        const at = (x, y) => start.pixels[y * 640 + x];
        const a = at(sx, sy), b = at(sx + 1, sy);
        if (a === b || at(sx - 1, sy) !== a || at(sx + 2, sy) !== b) continue;
        let steady = true;
        for (const y of [sy - 1, sy + 1]) for (let x = sx - 1; x <= sx + 2; ++x) steady &&= at(x, y) === at(x, sy);
        if (!steady) continue;
        ++edges;
        const from = Math.floor(((sx + 0.5) * width) / 640), to = Math.floor(((sx + 1.5) * width) / 640);
        let blends = 0;
        for (let dx = from; dx <= to; ++dx) {
          const p = 4 * (dy * width + dx);
          if (!sameColour(p, a) && !sameColour(p, b)) ++blends;
        }
        if (blends > 1) ++blurred;
      }
    }
    assert.ok(edges > 1000, `${edges} edges`);
    assert.equal(blurred, 0, `${blurred} of ${edges} edges blurred over more than one device pixel`);
    await page.context().close();
  });
});
