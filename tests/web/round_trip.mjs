// Set-ups that round-trip, for a program's table of addresses (its folder's tests/web): each
// address opened puts its values into the form, each into its own field, whatever fills or
// overflows a field or is left out; the page says what did not fit; the cursor stands at the
// start of the first field; the screen shows, and Enter plots, what the replay tool shows and
// plots for the values typed by hand; Copy link gives every value the form holds, and that link
// opened gives the same form with nothing to say; Start again at the end gives it too.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { copyLink, expectPicture, openPage, readPicture, runReplay, testEnvironment, useBrowser } from './support.mjs';

const CLIPBOARD = ['clipboard-read', 'clipboard-write'];

// program: its name in the list; defaults: the values of its form at the start, by the
// address's names in the form's order; first: the first field's label and width, as
// #screen-text reads them; cases: [{query (without the program), values (those that differ
// from the defaults, as the form holds them), notes (what the page says, in order), typed (the
// replay tool's lines that type the same values by hand, the cursor back at the first field)}].
export function testRoundTrips({ program, defaults, first, cases }) {
  const { webDir, nativeReplay, workDir } = testEnvironment('webDir', 'nativeReplay', 'workDir');
  const session = useBrowser(webDir);
  const open = (query, url) => openPage(session, query, {
    context: { viewport: { width: 1400, height: 1100 } }, permissions: CLIPBOARD, url,
  });
  const holding = (page, wanted) => page.waitForFunction(
    (json) => JSON.stringify(window.scatter2dScreen.formValues()) === json, JSON.stringify(wanted));

  describe(`${program}: set-ups that round-trip`, () => {
    cases.forEach(({ query, values, notes = [], typed }, i) => {
      test(`?${query}`, async () => {
        const wanted = { ...defaults, ...values };
        assert.deepEqual(Object.keys(wanted), Object.keys(defaults), 'the values are the form\'s items');
        const name = `round-trip-${program}-${i}`;
        runReplay([nativeReplay], workDir, name, ['date 2026-12-21', ...typed, `snap ${name}-form.png`, 'key Enter',
                                                 `snap ${name}-plot.png`, 'key q'], ['--program', program]);
        const picture = (what) => readPicture(join(workDir, `${name}-${what}.png`));

        const page = await open(`?program=${program}&${query}`);
        await holding(page, wanted);
        await page.waitForFunction((words) => document.getElementById('screen-text').textContent.endsWith(words),
                                   `\nField: ${first.label} ${wanted[Object.keys(defaults)[0]]} (cursor at character 1 of ${first.width}).`);
        assert.equal(await page.locator('#notice').isVisible(), notes.length > 0);
        if (notes.length > 0) assert.equal(await page.locator('#notice-text').textContent(), notes.join(' '));
        await expectPicture(page, picture('form'));

        const link = await copyLink(page);
        assert.deepEqual([...new URL(link).searchParams], [['program', program], ...Object.entries(wanted)]);
        const opened = await open('', link);
        await holding(opened, wanted);
        await expectPicture(opened, picture('form'));
        assert.equal(await opened.locator('#notice').isVisible(), false);
        await opened.context().close();

        await page.keyboard.press('Enter');
        await expectPicture(page, picture('plot'));
        await page.keyboard.press('q');
        await page.getByRole('button', { name: 'Start again' }).click();
        await page.waitForURL((url) => url.href === link);
        await holding(page, wanted);
        await page.context().close();
      });
    });
  });
}
