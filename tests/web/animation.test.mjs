// A program that draws and waits, in the web page in headless Chromium, watched picture by
// picture (drawing.mjs): every picture the page paints on its canvas against the replay tool's
// snapshots of the same input, and when the page painted it.
//   - a program that reads no key while it animates (fixtures/delays.cpp, in a page of its own):
//     each picture is painted while the program waits after drawing it, in order, each at least
//     its delay after the one before;
//   - the default program's report of letters in a numeric field stands on the top bar while
//     its beep sounds, before the beam and the menu cover it (the picture reaches the page at
//     the beep's delay, as it does the window).
// A program's own animation is tested in its folder (DIR/tests/web).
//
// usage: node --test animation.test.mjs   with SCATTER2D_WEB_DIR the page's folder,
//        SCATTER2D_GOLDEN_DIR the golden pictures, SCATTER2D_REPLAY the replay tool,
//        SCATTER2D_DELAYS_DIR the fixture's page and SCATTER2D_WORK_DIR a scratch folder
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { BAR_ROWS, hashOf, openWatched, runs } from './drawing.mjs';
import { readPicture, runReplay, serveFolder, testEnvironment, useBrowser } from './support.mjs';

const { webDir, goldenDir, replay, workDir } = testEnvironment('webDir', 'goldenDir', 'replay', 'workDir');
const delaysDir = process.env.SCATTER2D_DELAYS_DIR;
assert.ok(delaysDir, 'the test needs SCATTER2D_DELAYS_DIR');
const session = useBrowser(webDir);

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

  test('the default program\'s report of a bad field is on the top bar while its beep sounds', async () => {
    // Letters in the case field: the report on the top bar, the beep, then the beam and the
    // menu over it, which is what the replay tool's snapshot after the beep shows.
    runReplay(replay, workDir, 'letters', ['date 2026-12-21', 'type x', 'key Enter', 'snap letters.png', 'key q']);
    const menu = hashOf(readPicture(join(workDir, 'letters.png')), BAR_ROWS);
    const page = await openWatched(session, '', readPicture(join(goldenDir, 'start.png')));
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
