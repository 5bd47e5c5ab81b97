// The page for those who use a screen reader, the keyboard alone or a switch, in headless
// Chromium: axe-core (the npm package, tests/web/package.json; put into the page under test,
// nothing fetched) reports nothing, no violation and nothing left undecided, in any state of
// each program: the form at the start
// (with the key pad shown), a beam being plotted, the menu, Help open, and the end.
//
// usage: node --test access.test.mjs   with SCATTER2D_WEB_DIR and SCATTER2D_GOLDEN_DIR
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { expectPicture, listedPrograms, openPage, readPicture, testEnvironment, useBrowser } from './support.mjs';

const { webDir, goldenDir } = testEnvironment('webDir', 'goldenDir');
const AXE = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

const session = useBrowser(webDir);

// What axe-core reports on the page as it stands, its violations and what it could not decide:
// "rule (impact): element, why" for each element. Left out: the contrast of signs (the key pad's
// arrows, its Backspace and Space signs, the notice's ×), which axe leaves to a person as it does
// for any character that is no text; they stand in the colours of the words beside them, which
// it checks.
async function violations(page) {
  if (!(await page.evaluate(() => typeof window.axe === 'object'))) await page.addScriptTag({ path: AXE });
  return page.evaluate(async () => {
    const { violations, incomplete } = await window.axe.run(document);
    return [...violations, ...incomplete].flatMap((rule) => rule.nodes
      .map((node) => ({ rule, node, why: [...node.any, ...node.all, ...node.none].map((check) => check.data?.messageKey ?? check.id) }))
      .filter(({ rule, why }) => !(rule.id === 'color-contrast' && why.length === 1 && why[0] === 'nonBmp'))
      .map(({ rule, node, why }) => `${rule.id} (${rule.impact}): ${node.target.join(' ')}, ${why.join(' ')}`));
  });
}

const screenText = (page, pattern) => page.waitForFunction(
  (source) => new RegExp(source).test(document.getElementById('screen-text').textContent), pattern.source);

// Each program of the list; the default one with a beam long enough to be seen while it is
// plotted (the others draw theirs between two frames).
const programs = listedPrograms().map(({ name, folder }, i) => ({ name, folder, longBeam: i === 0 ? 'n=3000' : null }));

describe('axe-core reports nothing', () => {
  for (const { name, folder, longBeam } of programs) {
    test(`${folder}: at the start, ${longBeam ? 'while a beam is plotted, ' : ''}in the menu, in Help and at the end`, async () => {
      const page = await openPage(session, `?program=${name}${longBeam ? '&' + longBeam : ''}`,
                                  { context: { viewport: { width: 1366, height: 768 } } });
      const found = {};
      if (longBeam) await page.waitForFunction(() => window.scatter2dScreen.formValues()?.n === '3000');
      else await screenText(page, /^Top bar: .*\nField: /);
      await page.getByRole('button', { name: 'Keys' }).click();
      await page.locator('#pad').waitFor();
      // The picture placed anew beside the pad.
      await page.waitForFunction(() => document.getElementById('screen').getBoundingClientRect().right <=
                                       document.getElementById('pad').getBoundingClientRect().left);
      found.start = await violations(page);
      await page.keyboard.press('Enter');
      if (longBeam) {
        await screenText(page, /^Plotting projectile \d+ of 3000\.$/);
        found.plotting = await violations(page);
      }
      await screenText(page, /Highlighted: New Data\./);
      await page.waitForFunction(() => document.getElementById('pad').dataset.face === 'menu');
      found.menu = await violations(page);
      await page.getByRole('button', { name: 'Help' }).click();
      await page.getByRole('dialog', { name: 'Help' }).waitFor();
      found.Help = await violations(page);
      await page.keyboard.press('Escape');
      await page.keyboard.press('q');
      await page.getByText('The program has ended.', { exact: true }).waitFor();
      found.ended = await violations(page);
      assert.deepEqual(found, Object.fromEntries(Object.keys(found).map((state) => [state, []])));
      assert.equal(Object.keys(found).length, longBeam ? 5 : 4);
      await page.context().close();
    });
  }

  test('on a phone, the form and the menu with the key pad, and an address it does not know', async () => {
    const page = await openPage(session, '?adapter=xga', {
      context: { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3 },
    });
    await expectPicture(page, readPicture(join(goldenDir, 'start.png')));
    await page.locator('#notice').waitFor();
    const found = { form: await violations(page) };
    await page.locator('#pad button[data-key="Enter"]').tap();
    await page.waitForFunction(() => document.getElementById('pad').dataset.face === 'menu');
    found.menu = await violations(page);
    assert.deepEqual(found, { form: [], menu: [] });
    await page.context().close();
  });
});
