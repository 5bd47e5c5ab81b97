// The picture's size on the screens students have, in headless Chromium: filling the space
// the page's controls leave, whole factors where they come close, sharp scaling between
// them, across the width of a phone, and today's whole factors for ?scale=integer; on touch
// screens every control a finger's size with its whole label; and the page printed.
//
// usage: node --test layout.test.mjs   with SCATTER2D_WEB_DIR, SCATTER2D_GOLDEN_DIR,
//        SCATTER2D_REPLAY and SCATTER2D_WORK_DIR as for page.test.mjs
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { expectPicture, openPage, placedPicture, readPicture, runReplay, testEnvironment, useBrowser } from './support.mjs';

const { webDir, goldenDir, replay, workDir } = testEnvironment('webDir', 'goldenDir', 'replay', 'workDir');

const session = useBrowser(webDir);

// The page at that size, once the picture is shown and placed: the boxes of the stage, the
// picture and the header, in CSS pixels, and whether the picture is sharply scaled.
async function measure(query, options) {
  const page = await openPage(session, query, { context: options });
  await expectPicture(page, readPicture(join(goldenDir, 'start.png')));
  // Placed by the backend after the last change of the layout (the pad, the adapter links).
  await placedPicture(page);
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
    // 4:3 to the pixel: the width the height's four thirds, rounded down (the stage's height,
    // less the page's bars, need not be a multiple of 3: the footer takes two rows when the
    // program links do not fit beside the adapter links).
    assert.equal(m.picture.width, Math.floor(m.picture.height * 4 / 3));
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

describe('fingers', () => {
  // Every control shown (button, link, field): its box, and whether the words it shows stand
  // whole inside it (not the words only a screen reader reads, in a box of one pixel).
  const controls = (page) => page.evaluate(() => [...document.querySelectorAll('button, a[href], input')]
    .filter((control) => control.checkVisibility() && !control.closest('[inert]'))
    .map((control) => {
      const box = control.getBoundingClientRect();
      const walker = document.createTreeWalker(control, NodeFilter.SHOW_TEXT);
      let inside = true;
      for (let text = walker.nextNode(); text; text = walker.nextNode()) {
        if (text.parentElement.getBoundingClientRect().width <= 1) continue;
        const range = document.createRange();
        range.selectNodeContents(text);
        const words = range.getBoundingClientRect();
        inside &&= words.left >= box.left - 0.5 && words.right <= box.right + 0.5 && words.top >= box.top - 0.5 &&
                   words.bottom <= box.bottom + 0.5;
      }
      return { name: (control.getAttribute('aria-label') || control.textContent || control.value).trim(), width: box.width, height: box.height, inside };
    }));
  for (const viewport of [{ width: 390, height: 844 }, { width: 640, height: 360 }, { width: 1024, height: 768 }]) {
    test(`on a touch screen at ${viewport.width}x${viewport.height} every control is at least 44x44 CSS px, its label whole`, async () => {
      // The program of the list with the most menu items (the most letters on the pad), as the
      // module names them.
      const page = await openPage(session, '', { context: { viewport, hasTouch: true, isMobile: true, deviceScaleFactor: 2 } });
      await page.waitForFunction(() => window.Module?.scatter2dNames);
      const most = await page.evaluate(() => window.Module.scatter2dNames.programs
        .reduce((best, each) => (each.menu.length > best.menu.length ? each : best)).name);
      await page.goto(`${session.server.url}?program=${most}`);
      await page.waitForFunction(() => /^Top bar: .*\nField: /.test(document.getElementById('screen-text').textContent));
      const states = {};
      states.form = await controls(page);
      await page.locator('#pad [data-action="more-keys"]').tap();
      states['the rest of the form\'s keys'] = await controls(page);
      await page.locator('#pad [data-action="more-keys"]').tap();
      await page.locator('#pad button[data-key="Enter"]').tap();
      await page.waitForFunction(() => document.getElementById('pad').dataset.face === 'menu');
      states.menu = await controls(page);
      await page.getByRole('button', { name: 'Help' }).tap();
      await page.getByRole('dialog', { name: 'Help' }).waitFor();
      states.Help = await controls(page);
      await page.getByRole('button', { name: 'Close' }).tap();
      await page.getByRole('button', { name: 'Full screen' }).tap();
      await page.waitForFunction(() => document.fullscreenElement?.id === 'play');
      states['full screen'] = await controls(page);
      const faults = [];
      for (const [state, shown] of Object.entries(states)) {
        assert.ok(shown.length >= (state === 'Help' ? 2 : 8), `${state}: ${shown.length} controls`);
        for (const { name, width, height, inside } of shown) {
          if (width < 44 || height < 44) faults.push(`${state}: "${name}" ${width}x${height}`);
          if (!inside) faults.push(`${state}: "${name}" cut`);
        }
      }
      assert.deepEqual(faults, []);
      await page.context().close();
    });
  }
});

describe('printed', () => {
  // The number of pages of a PDF.
  const pages = (pdf) => pdf.toString('latin1').match(/\/Type\s*\/Page[^s]/g).length;
  for (const format of ['A4', 'Letter']) {
    test(`on one ${format} page: the picture whole, the set-up under it in words, none of the page's controls`, async () => {
      const page = await openPage(session, '', { context: { viewport: { width: 1366, height: 768 } } });
      await expectPicture(page, readPicture(join(goldenDir, 'start.png')));
      await page.keyboard.type('5');
      await page.keyboard.press('Enter');
      runReplay(replay, workDir, `printed-${format}`, ['date 2026-12-21', 'type 5', 'key Enter', `snap printed-${format}.png`, 'type q']);
      await expectPicture(page, readPicture(join(workDir, `printed-${format}.png`)));
      await page.waitForFunction(() => /SELECT case \(1-7\) 5\nMass of Projectile = 1 kg/.test(document.getElementById('set-up').textContent));
      const pdf = await page.pdf({ format, printBackground: false });
      writeFileSync(join(workDir, `printed-${format}.pdf`), pdf);
      assert.equal(pages(pdf), 1, 'one page');
      // As printed: the picture 4:3 within the page's width, the set-up under it, no control.
      await page.emulateMedia({ media: 'print' });
      const printed = await page.evaluate(() => {
        const box = (element) => element.getBoundingClientRect().toJSON();
        return {
          picture: box(document.getElementById('screen')), setUp: box(document.getElementById('set-up')),
          words: document.getElementById('set-up').innerText,
          controls: [...document.querySelectorAll('button, a, input')].filter((control) => control.checkVisibility()).length,
          page: document.documentElement.scrollWidth,
        };
      });
      assert.ok(Math.abs(printed.picture.width * 3 - printed.picture.height * 4) < 2, JSON.stringify(printed.picture));
      assert.ok(printed.picture.x >= 0 && printed.picture.x + printed.picture.width <= printed.page, JSON.stringify(printed));
      assert.ok(printed.setUp.y >= printed.picture.y + printed.picture.height, JSON.stringify(printed));
      assert.equal(printed.controls, 0);
      // The default program's title first.
      const { title } = await page.evaluate(() => window.Module.scatter2dNames.programs[0]);
      assert.ok(printed.words.startsWith(`${title}\n`), printed.words);
      assert.match(printed.words, /\nSELECT case \(1-7\) 5\nMass of Projectile = 1 kg\n[\s\S]*\nvy = 0 m\/sec\nOpened with these values: http:.*\?case=5&mass=1&n=5&dt=0\.15&x0=-10&y0=2&vx=2&vy=0$/);
      await page.context().close();
    });
  }
});
