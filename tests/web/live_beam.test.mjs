// A large beam in the web page, in headless Chromium, watched as a student watches it: the
// pictures the page paints while the beam is computed (read at every animation frame), the
// page's long tasks (a PerformanceObserver for 'longtask'), and keys and clicks made during
// the beam, against the replay tool's pictures and ending of the same input.
//
// usage: node --test live_beam.test.mjs   with SCATTER2D_WEB_DIR the page's folder,
//        SCATTER2D_GOLDEN_DIR the golden pictures, SCATTER2D_REPLAY the replay tool's command
//        (a program, or node and its script) and SCATTER2D_WORK_DIR a scratch folder
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { PALETTE } from './pictures.mjs';
import { expectPicture, launchBrowser, pagePoint, readPicture, serveFolder } from './support.mjs';

const webDir = process.env.SCATTER2D_WEB_DIR;
const goldenDir = process.env.SCATTER2D_GOLDEN_DIR;
const replay = (process.env.SCATTER2D_REPLAY || '').split(';').filter(Boolean);
const workDir = process.env.SCATTER2D_WORK_DIR;
assert.ok(webDir && goldenDir && replay.length > 0 && workDir, 'the test needs its environment');
mkdirSync(workDir, { recursive: true });

const TODAY = new Date(2026, 11, 21, 10, 0, 0);  // the day of the golden pictures
// The plot's viewport: columns 0.55 to 0.95, rows 0.1 to 0.9 of the 640x480 screen.
const PLOT_AREA = { x: 352, y: 48, width: 256, height: 384 };

// The plot area of a picture as the canvas holds it: one RGBA word a pixel.
function plotAreaWords(picture) {
  const words = [];
  for (let y = PLOT_AREA.y; y < PLOT_AREA.y + PLOT_AREA.height; ++y) {
    for (let x = PLOT_AREA.x; x < PLOT_AREA.x + PLOT_AREA.width; ++x) {
      const c = picture.pixels[y * picture.width + x];
      words.push((PALETTE[3 * c] | (PALETTE[3 * c + 1] << 8) | (PALETTE[3 * c + 2] << 16) | (255 << 24)) >>> 0);
    }
  }
  return words;
}

// Waits until the page has painted the plot area of the finished beam (cheaply, at most every
// 50 ms: the page's tasks are being measured), then until the whole picture is there.
async function expectFinishedBeam(page, picture) {
  await page.waitForFunction((finished) => {
    const last = window.scatter2dShown[window.scatter2dShown.length - 1];
    return last !== undefined && last.words.every((word, i) => word === finished[i]);
  }, plotAreaWords(picture), { polling: 50, timeout: 600000 });
  await expectPicture(page, picture);
}

// Runs in the page before its own scripts. At every animation frame, once the program has
// opened its canvas, the plot area as the frame paints it is kept when it differs from the
// last one kept; every long task of the page is noted.
function watchPage(PLOT_AREA) {
  window.scatter2dShown = [];  // { time, words }: the plot area of each new picture painted
  window.scatter2dLongTasks = [];  // { start, duration } in ms
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      window.scatter2dLongTasks.push({ start: entry.startTime, duration: entry.duration });
    }
  }).observe({ type: 'longtask' });
  const area = PLOT_AREA;
  let last = null;
  function look() {
    const canvas = window.Module && window.Module.scatter2dCanvas;
    if (canvas) {
      const words = new Uint32Array(
          canvas.context.getImageData(area.x, area.y, area.width, area.height).data.buffer);
      if (last === null || words.some((word, i) => word !== last[i])) {
        window.scatter2dShown.push({ time: performance.now(), words });
        last = words;
      }
    }
    requestAnimationFrame(look);
  }
  requestAnimationFrame(look);
}

// What the pictures painted after `since` (performance.now()) and before the first one that
// shows the plot area as `final` (the finished beam) were: for each, its yellow pixels, the
// pixels it shows otherwise than the finished beam does where that has no dot (none in a
// beam that grows), and the dots of the picture before it that it lost (none). Without
// `final`, every picture painted after `since`.
function growth([since, final]) {
  const yellow = new Uint32Array(new Uint8Array([255, 255, 85, 255]).buffer)[0];
  const shown = window.scatter2dShown;
  const same = (a, b) => a.every((word, i) => word === b[i]);
  const start = shown.findIndex((picture) => picture.time > since);
  if (start < 0) return { pictures: [] };
  const before = shown[start - 1].words;  // the plot area as it was before
  const end = final ? shown.findIndex((picture, i) => i >= start && same(picture.words, final)) : shown.length;
  const partial = shown.slice(start, end < 0 ? shown.length : end).filter((picture) => !same(picture.words, before));
  let previous = null;
  return {
    finalYellow: final ? final.filter((word) => word === yellow).length : null,
    pictures: partial.map((picture) => {
      let dots = 0, foreign = 0, lost = 0;
      picture.words.forEach((word, i) => {
        if (word === yellow) ++dots;
        if (final && word !== final[i] && final[i] !== yellow) ++foreign;
        if (previous !== null && previous[i] === yellow && word !== yellow) ++lost;
      });
      previous = picture.words;
      return { after: picture.time - since, dots, foreign, lost };
    }),
  };
}

// The picture the replay tool takes of the same input (the script's snap line), and its log.
function runReplay(name, lines) {
  const script = join(workDir, `${name}.script`);
  writeFileSync(script, lines.join('\n') + '\n');
  const log = execFileSync(replay[0], [...replay.slice(1), script], { cwd: workDir, encoding: 'utf8' });
  return { log, picture: (file) => readPicture(join(workDir, file)) };
}

// The keys that set the number of projectiles on the form, in the replay tool's words and the
// page's.
const beamOf = (count) => ['key Tab 2', 'key Del 5', `type ${count}`];
async function typeBeam(page, count) {
  for (const key of ['Tab', 'Tab', 'Delete', 'Delete', 'Delete', 'Delete', 'Delete']) {
    await page.keyboard.press(key);
  }
  await page.keyboard.type(String(count));
}

let browser, server;

before(async () => {
  server = await serveFolder(webDir);
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.close();
});

async function openPage() {
  const context = await browser.newContext({ viewport: { width: 1400, height: 1100 } });
  const page = await context.newPage();
  await page.clock.setFixedTime(TODAY);
  await page.addInitScript(watchPage, PLOT_AREA);
  page.on('pageerror', (error) => { throw error; });
  await page.goto(server.url);
  await expectPicture(page, readPicture(join(goldenDir, 'start.png')));
  return page;
}

// Presses Enter on the form; the time the page had the key, in its clock.
async function plot(page) {
  await page.evaluate(() => {
    window.addEventListener('keydown', () => { window.scatter2dEnter = performance.now(); }, { capture: true, once: true });
  });
  await page.keyboard.press('Enter');
  return page.evaluate(() => window.scatter2dEnter);
}

// The longest task of the page since `since`, in ms (0 when none lasted over 50 ms).
async function longestTask(page, since) {
  const tasks = await page.evaluate(() => window.scatter2dLongTasks);
  const long = tasks.filter((task) => task.start + task.duration > since);
  if (long.length > 0) console.log(`tasks over 50 ms (start after Enter, duration): ${long.map((task) => `${(task.start - since).toFixed(0)} ${task.duration}`).join('; ')}`);
  return Math.max(0, ...long.map((task) => task.duration));
}

// A beam of n projectiles plotted in the page, and by the replay tool for the finished picture:
// the page once it shows that picture, the time Enter was pressed and the picture.
async function plotBeam(n) {
  const replayed = runReplay(`live${n}`, ['date 2026-12-21', ...beamOf(n), 'key Enter', `snap live${n}.png`, 'key q']);
  const page = await openPage();
  await typeBeam(page, n);
  const since = await plot(page);
  const finished = replayed.picture(`live${n}.png`);
  await expectFinishedBeam(page, finished);
  return { page, since, finished };
}

describe('a large beam in the page', () => {
  test('builds up projectile by projectile while the page stays responsive (2,000 projectiles)', async () => {
    const { page, since, finished } = await plotBeam(2000);
    const { finalYellow, pictures } = await page.evaluate(growth, [since, plotAreaWords(finished)]);
    const longest = await longestTask(page, since);
    console.log(`2,000 projectiles: first picture of the beam ${pictures[0]?.after.toFixed(0)} ms after Enter, ` +
                `${pictures.length} pictures as it grew, the longest task ${longest} ms`);
    assert.ok(pictures.length >= 3, `${pictures.length} pictures of the beam before the menu`);
    pictures.forEach((picture, i) => {
      assert.equal(picture.foreign, 0, `picture ${i} shows what the finished beam does not`);
      assert.equal(picture.lost, 0, `picture ${i} lost dots of the one before`);
      if (i > 0) assert.ok(picture.dots > pictures[i - 1].dots, `picture ${i} has no new dots`);
    });
    assert.ok(pictures[pictures.length - 1].dots < finalYellow, 'the last picture before the menu is the whole beam');
    await page.context().close();
  });

  // The page's tasks are measured and printed (a figure of this machine at this moment: a
  // loaded machine stretches them); what is checked is what a student sees: the page's own
  // controls answer while the beam is being plotted.
  test('answers its controls through a beam of 20,000 projectiles: Help opens and closes while it is plotted', async () => {
    const replayed = runReplay('live20000', ['date 2026-12-21', ...beamOf(20000), 'key Enter', 'snap live20000.png', 'key q']);
    const page = await openPage();
    await typeBeam(page, 20000);
    const since = await plot(page);
    const screenText = () => page.locator('#screen-text').textContent();
    await page.waitForFunction(() => /Plotting projectile \d+ of 20000/.test(document.getElementById('screen-text').textContent));
    await page.getByRole('button', { name: 'Help' }).click();
    await page.locator('#help').waitFor({ state: 'visible' });
    const plotting = (await screenText()).match(/Plotting projectile (\d+) of 20000/);
    assert.ok(plotting && Number(plotting[1]) < 20000, `Help opened only after the beam: ${await screenText()}`);
    await page.keyboard.press('Escape');
    await page.locator('#help').waitFor({ state: 'hidden' });
    assert.match(await screenText(), /Plotting projectile \d+ of 20000/, 'Help closed while the beam is plotted');
    const finished = replayed.picture('live20000.png');
    await expectFinishedBeam(page, finished);
    const longest = await longestTask(page, since);
    const { pictures } = await page.evaluate(growth, [since, plotAreaWords(finished)]);
    console.log(`20,000 projectiles: ${pictures.length} pictures as the beam grew, the longest task ${longest} ms`);
    assert.ok(pictures.length >= 3, `${pictures.length} pictures of the beam before the menu`);
    await page.context().close();
  });

  // Input made while the beam is computed waits, in its order, for the program's next reads:
  // the menu's, as in the window and as the replay tool has it.
  const during = [
    { name: 'N', keys: ['n'], replayed: ['key n', 'snap after.png', 'key Esc'], ends: false },
    { name: 'Right, then Enter', keys: ['ArrowRight', 'Enter'], replayed: ['key Right', 'key Enter'], ends: true },
    { name: 'a click on QUIT', click: [130, 12], replayed: ['click 130 12'], ends: true },
  ];
  for (const input of during) {
    test(`takes ${input.name} made during the beam after the beam, in the menu`, async () => {
      const replayed = runReplay('live-input', ['date 2026-12-21', ...beamOf(2000), 'key Enter', ...input.replayed]);
      const page = await openPage();
      await typeBeam(page, 2000);
      const since = await plot(page);
      // Once the beam shows, the input comes; the beam goes on after it.
      await page.waitForFunction((since) => window.scatter2dShown.some((picture) => picture.time > since), since);
      const pressed = await page.evaluate(() => performance.now());
      if (input.keys) {
        for (const key of input.keys) await page.keyboard.press(key);
      } else {
        const point = await pagePoint(page, ...input.click);
        await page.mouse.click(point.x, point.y);
      }
      assert.equal(replayed.log.trim().endsWith('exit 0'), true, replayed.log);
      if (input.ends) {
        await page.getByText('The program has ended.', { exact: true }).waitFor({ timeout: 600000 });
      } else {
        await expectPicture(page, replayed.picture('after.png'));
      }
      // The beam grew after the input came: two pictures of it or more since.
      const { pictures } = await page.evaluate(growth, [pressed, null]);
      const beamAfter = new Set(pictures.map((picture) => picture.dots).filter((dots) => dots > 0));
      assert.ok(beamAfter.size >= 2, `the beam was over before the input came (${JSON.stringify(pictures)})`);
      await page.context().close();
    });
  }
});
