// A program that draws and waits, in the web page in headless Chromium, watched picture by
// picture: every picture the page paints on its canvas (read back at each change it reports)
// against the replay tool's snapshots of the same input, and when the page painted it.
//   - a program that reads no key while it animates (fixtures/delays.cpp, in a page of its own):
//     each picture is painted while the program waits after drawing it, in order, each at least
//     its delay after the one before;
//   - Projectile with Air Drag animates its throw with Delay: the page paints the replay tool's
//     frames, each once, in their order, nothing between them, each at least its delay after
//     the one before;
//   - the scattering program's report of letters in a numeric field stands on the top bar while
//     its beep sounds, before the beam and the menu cover it (the picture reaches the page at
//     the beep's delay, as it does the window).
//
// usage: node --test animation.test.mjs   with SCATTER2D_WEB_DIR the page's folder,
//        SCATTER2D_GOLDEN_DIR the golden pictures, SCATTER2D_REPLAY the replay tool,
//        SCATTER2D_DELAYS_DIR the fixture's page and SCATTER2D_WORK_DIR a scratch folder
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { PALETTE } from './pictures.mjs';
import { expectPicture, openPage, readPicture, runReplay, serveFolder, testEnvironment, useBrowser } from './support.mjs';

const { webDir, goldenDir, replay, workDir } = testEnvironment('webDir', 'goldenDir', 'replay', 'workDir');
const delaysDir = process.env.SCATTER2D_DELAYS_DIR;
assert.ok(delaysDir, 'the test needs SCATTER2D_DELAYS_DIR');
const session = useBrowser(webDir);
const BAR_ROWS = 21;  // the top bar: rows 0 to 20 of a VGA screen

// FNV-1a over the RGBA words of a picture's rows 0 to rows - 1 (all of them by default): the
// same number in the page, from its canvas, and here, from a replay's colour numbers.
function hashWords(words, width, rows = words.length / width) {
  let hash = 2166136261;
  for (let i = 0; i < width * rows; ++i) hash = Math.imul(hash ^ words[i], 16777619) >>> 0;
  return hash;
}

function wordsOf(picture) {
  const words = new Uint32Array(picture.pixels.length);
  picture.pixels.forEach((c, i) => {
    words[i] = (PALETTE[3 * c] | (PALETTE[3 * c + 1] << 8) | (PALETTE[3 * c + 2] << 16) | (255 << 24)) >>> 0;
  });
  return words;
}
const hashOf = (picture, rows) => hashWords(wordsOf(picture), picture.width, rows);

// Runs in the page before its own scripts: once the page listens to the module's reports of
// what it drew, each report also notes the canvas as it then stands (its hash, its top bar's,
// the time) in window.scatter2dDrawn; the page's audio tones with their times in
// window.scatter2dTones.
function watchDrawing([hashSource, barRows]) {
  const hashWords = new Function(`return ${hashSource}`)();
  window.scatter2dDrawn = null;
  window.scatter2dTones = [];
  const create = AudioContext.prototype.createOscillator;
  AudioContext.prototype.createOscillator = function () {
    const node = create.call(this);
    const tone = { started: null, stopped: null };
    window.scatter2dTones.push(tone);
    const start = node.start, stop = node.stop;
    node.start = function (...args) { tone.started = performance.now(); return start.apply(node, args); };
    node.stop = function (...args) { tone.stopped = performance.now(); return stop.apply(node, args); };
    return node;
  };
  const wrap = setInterval(() => {
    const module = window.Module;
    if (!module || typeof module.onPictureDrawn !== 'function') return;
    clearInterval(wrap);
    const told = module.onPictureDrawn;
    window.scatter2dDrawn = [];
    module.onPictureDrawn = function (...area) {
      told.apply(this, area);
      const time = performance.now();
      const canvas = document.getElementById('screen');
      const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      const words = new Uint32Array(data.buffer);
      window.scatter2dDrawn.push({ time, whole: hashWords(words, canvas.width), bar: hashWords(words, canvas.width, barRows) });
    };
  }, 0);
}

async function openWatched(query, form) {
  const page = await openPage(session, query, {
    context: { viewport: { width: 1400, height: 1100 } },
    init: [{ content: `(${watchDrawing})(${JSON.stringify([hashWords.toString(), BAR_ROWS])})` }],
  });
  await page.waitForFunction(() => Array.isArray(window.scatter2dDrawn));
  await expectPicture(page, form);
  return page;
}

// The pictures in order with each run of equal ones taken as one: [{hash, first}] where first
// is the index of the run's first.
function runs(hashes) {
  const out = [];
  hashes.forEach((hash, i) => { if (out.length === 0 || out[out.length - 1].hash !== hash) out.push({ hash, first: i }); });
  return out;
}

describe('a program that draws and waits, in the page', () => {
  test('a program that reads no key: each picture painted while it waits, in order, each its delay after the one before', async () => {
    const server = await serveFolder(delaysDir);
    const context = await session.browser.newContext();
    try {
      const page = await context.newPage();
      page.on('pageerror', (error) => { throw error; });
      await page.goto(server.url);
      await page.waitForFunction(() => window.scatter2dExitStatus === 0);
      const drawn = await page.evaluate(() => window.scatter2dDrawn);
      const painted = runs(drawn.map((d) => d.bars));
      assert.deepEqual(painted.map((run) => run.hash), Array.from({ length: 20 }, (_, k) => k + 1),
                       'the bars the canvas showed, picture by picture');
      painted.forEach((run, k) => {
        if (k === 0) return;
        const apart = drawn[run.first].time - drawn[painted[k - 1].first].time;
        assert.ok(apart >= 35, `frame ${k + 1} painted ${apart.toFixed(1)} ms after frame ${k}`);
      });
    } finally {
      await context.close();
      server.close();
    }
  });

  test('Projectile with Air Drag: the page paints the replay tool\'s frames, each once, in order, each after its delay', async () => {
    // A snapshot at each of the program's looks for a key, one a frame of 40 ms, and on past
    // the end of the flight: those show the whole flight beside the menu.
    const frames = 130;
    const names = Array.from({ length: frames }, (_, i) => `drag-frame-${String(i).padStart(3, '0')}.png`);
    runReplay(replay, workDir, 'drag-frames', ['date 2026-12-21', 'key Enter', ...names.map((name) => `snap ${name}`), 'key q'],
              ['--program', 'drag']);
    const replayed = runs(names.map((name) => hashOf(readPicture(join(workDir, name)))));
    const end = replayed[replayed.length - 1];
    assert.ok(end.first > 100 && end.first < frames - 1, `the replay's flight ends at frame ${end.first}`);

    const page = await openWatched('?program=drag', readPicture(join(goldenDir, 'drag_form.png')));
    const since = (await page.evaluate(() => window.scatter2dDrawn.length));
    await page.keyboard.press('Enter');
    await expectPicture(page, readPicture(join(workDir, names[frames - 1])));
    const drawn = (await page.evaluate(() => window.scatter2dDrawn)).slice(since);
    const painted = runs(drawn.map((d) => d.whole));
    const start = painted.findIndex((run) => run.hash === replayed[0].hash);
    assert.ok(start >= 0, 'the page never painted the first frame');
    const shown = painted.slice(start, start + replayed.length);
    assert.deepEqual(shown.map((run) => run.hash), replayed.map((run) => run.hash),
                     'the pictures the page painted from the first frame to the menu are the replay\'s frames');
    // Frame k is shown no sooner than k delays of 40 ms after the first (within the clock's
    // grain): the animation runs in time, it does not arrive all at once.
    const t0 = drawn[shown[0].first].time;
    shown.forEach((run, i) => {
      const after = drawn[run.first].time - t0;
      assert.ok(after >= 40 * replayed[i].first - 5, `frame ${replayed[i].first} painted ${after.toFixed(1)} ms after the first`);
    });
    console.log(`${replayed.length} pictures of the flight, painted over ${(drawn[shown[shown.length - 1].first].time - t0).toFixed(0)} ms ` +
                `(the replay's delays: ${40 * end.first} ms)`);
    await page.context().close();
  });

  test('the scattering program\'s report of a bad field is on the top bar while its beep sounds', async () => {
    // Letters in the case field: the report on the top bar, the beep, then the beam and the
    // menu over it, which is what the replay tool's snapshot after the beep shows.
    runReplay(replay, workDir, 'letters', ['date 2026-12-21', 'type x', 'key Enter', 'snap letters.png', 'key q']);
    const menu = hashOf(readPicture(join(workDir, 'letters.png')), BAR_ROWS);
    const page = await openWatched('', readPicture(join(goldenDir, 'start.png')));
    const prompt = (await page.evaluate(() => window.scatter2dDrawn.at(-1))).bar;
    await page.keyboard.type('x');
    await page.keyboard.press('Enter');
    await page.waitForFunction((menu) => window.scatter2dDrawn.some((d) => d.bar === menu), menu);
    const [tone] = await page.evaluate(() => window.scatter2dTones);
    assert.ok(tone && tone.stopped !== null, 'the beep sounded and stopped');
    const drawn = await page.evaluate(() => window.scatter2dDrawn);
    // While the tone sounds, a top bar that is neither the prompt's before nor the menu's after.
    const during = drawn.filter((d) => d.time >= tone.started && d.time < tone.stopped);
    assert.ok(during.some((d) => d.bar !== prompt && d.bar !== menu),
              `nothing new on the top bar during the beep (${tone.stopped - tone.started} ms): painted at ` +
              drawn.map((d) => `${(d.time - tone.started).toFixed(0)} ms`).join(', '));
    await page.context().close();
  });
});
