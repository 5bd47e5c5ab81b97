// Projectile with Air Drag's animation in the page, in headless Chromium (run as
// web.drag.animation, on the page's support in tests/web): a throw with Animate on, watched
// picture by picture (tests/web/drawing.mjs), against the replay tool's snapshots at each of the
// program's looks for a key, one a frame of 40 ms. The page paints the replay tool's frames,
// each once, in their order, nothing between them, each at least its delay after the first:
// the animation runs in time, it does not arrive all at once.
//
// usage: node --test animation.test.mjs   with SCATTER2D_WEB_TESTS (tests/web's folder, as a
//        URL), SCATTER2D_PROGRAM (the program's name in the list) and the environment of
//        tests/web/support.mjs
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { describe, test } from 'node:test';

const web = (file) => import(new URL(file, process.env.SCATTER2D_WEB_TESTS));
const { expectPicture, readPicture, runReplay, testEnvironment } = await web('support.mjs');
const { hashOf, openWatched, runs } = await web('drawing.mjs');
const { programTests } = await web('program_tests.mjs');
const program = process.env.SCATTER2D_PROGRAM;
const { nativeReplay } = testEnvironment('nativeReplay');
const { session, golden, workDir } = programTests(program);

describe('its animation in the page', () => {
  test('the page paints the replay tool\'s frames, each once, in order, each after its delay', async () => {
    // A snapshot at each of the program's looks for a key, one a frame of 40 ms, and on past
    // the end of the flight: those show the whole flight beside the menu.
    const frames = 130;
    const names = Array.from({ length: frames }, (_, i) => `frame-${String(i).padStart(3, '0')}.png`);
    runReplay([nativeReplay], workDir, 'frames', ['date 2026-12-21', 'key Enter', ...names.map((name) => `snap ${name}`), 'key q'],
              ['--program', program]);
    const replayed = runs(names.map((name) => hashOf(readPicture(join(workDir, name)))));
    const end = replayed[replayed.length - 1];
    assert.ok(end.first > 100 && end.first < frames - 1, `the replay's flight ends at frame ${end.first}`);

    const page = await openWatched(session, `?program=${program}`, golden('drag_form.png'));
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
});
