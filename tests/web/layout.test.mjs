// The picture's size on the screens students have, in headless Chromium: filling the space
// the page's controls leave, whole factors where they come close, sharp scaling between
// them, across the width of a phone, and today's whole factors for ?scale=integer.
//
// usage: node --test layout.test.mjs   with SCATTER2D_WEB_DIR and SCATTER2D_GOLDEN_DIR
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { expectPicture, openPage, readPicture, testEnvironment, useBrowser } from './support.mjs';

const { webDir, goldenDir } = testEnvironment('webDir', 'goldenDir');

const session = useBrowser(webDir);

// The page at that size, once the picture is shown and placed: the boxes of the stage, the
// picture and the header, in CSS pixels, and whether the picture is sharply scaled.
async function measure(query, options) {
  const page = await openPage(session, query, { context: options });
  await expectPicture(page, readPicture(join(goldenDir, 'start.png')));
  // Placed by the backend after the last change of the layout (the pad, the adapter links):
  // the same place twice, half a second apart.
  const place = () => page.evaluate(() => JSON.stringify(document.getElementById('screen').getBoundingClientRect()));
  for (let last = null, now = await place(); now !== last; ) {
    await page.waitForTimeout(500);
    [last, now] = [now, await place()];
  }
  const result = await page.evaluate(() => {
    const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
    const title = document.querySelector('header h1').getBoundingClientRect();
    const buttons = [...document.querySelectorAll('header button')].map((b) => b.getBoundingClientRect());
    return {
      stage: box('stage'), picture: box('screen'), header: document.querySelector('header').getBoundingClientRect().toJSON(), pad: box('pad'),
      padShown: !document.getElementById('pad').hidden, sharp: !document.getElementById('view').hidden,
      ratio: window.devicePixelRatio,
      oneLine: buttons.every((b) => Math.abs(b.top - buttons[0].top) < 1 && b.bottom <= title.bottom + 12),
    };
  });
  await page.context().close();
  return result;
}

describe('the picture fills the screen', () => {
  test('on a 1366x768 screen it fills the height left to it, at about 1.5x, sharply scaled', async () => {
    const m = await measure('', { viewport: { width: 1366, height: 768 } });
    assert.ok(m.picture.height >= 0.9 * m.stage.height, JSON.stringify(m));
    assert.ok(m.picture.width <= m.stage.width && m.picture.height <= m.stage.height + 0.5, JSON.stringify(m));
    assert.ok(m.picture.width / 640 > 1.4 && m.picture.width / 640 < 1.6, `${m.picture.width / 640}x`);
    assert.equal(m.picture.width * 3, m.picture.height * 4);
    assert.ok(m.sharp, 'sharply scaled');
    console.log(`1366x768: ${m.picture.width}x${m.picture.height} in a ${m.stage.width}x${m.stage.height} stage`);
  });

  test('on a 1920x1080 screen it is a whole factor, crisp', async () => {
    const m = await measure('', { viewport: { width: 1920, height: 1080 } });
    assert.deepEqual([m.picture.width, m.picture.height], [1280, 960]);
    assert.ok(!m.sharp);
    console.log(`1920x1080: ${m.picture.width}x${m.picture.height} in a ${m.stage.width}x${m.stage.height} stage`);
  });

  test('on a phone in portrait it spans the width, the header stays on one line and the key pad is below', async () => {
    const m = await measure('', { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    assert.ok(Math.abs(m.picture.width - 390) < 0.5 && m.picture.x < 0.5, JSON.stringify(m.picture));
    assert.ok(m.oneLine, JSON.stringify(m.header));
    assert.ok(m.padShown && m.pad.y >= m.picture.y + m.picture.height - 0.5, JSON.stringify(m));
    console.log(`390x844: ${m.picture.width}x${m.picture.height}; header ${m.header.height} px high`);
  });

  test('on a phone in landscape the key pad is beside the picture', async () => {
    const m = await measure('', { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    assert.ok(m.padShown && m.pad.x >= m.picture.x + m.picture.width - 0.5, JSON.stringify(m));
    assert.ok(m.picture.height >= 0.9 * m.stage.height, JSON.stringify(m));
    assert.ok(m.oneLine);
    console.log(`844x390: ${m.picture.width}x${m.picture.height}`);
  });

  test('zoomed in (125 %), the picture still fills the space left to it', async () => {
    // Ctrl+ at 125 % on a 1366x768 screen: fewer CSS pixels, more device pixels to each.
    const m = await measure('', { viewport: { width: 1093, height: 614 }, deviceScaleFactor: 1.25 });
    assert.ok(m.picture.height >= 0.9 * m.stage.height, JSON.stringify(m));
    console.log(`125 %: ${m.picture.width}x${m.picture.height} CSS px`);
  });

  test('?scale=integer keeps whole factors: 1x at 1366x768, 2x at 1500x1100', async () => {
    const small = await measure('?scale=integer', { viewport: { width: 1366, height: 768 } });
    assert.deepEqual([small.picture.width, small.picture.height], [640, 480]);
    assert.ok(!small.sharp);
    const large = await measure('?scale=integer', { viewport: { width: 1500, height: 1100 } });
    assert.deepEqual([large.picture.width, large.picture.height], [1280, 960]);
  });
});
