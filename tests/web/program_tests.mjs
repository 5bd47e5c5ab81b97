// What a program's own page tests (its folder's tests/web/*.test.mjs) share: the page served for
// the program's tests, each page opened on the program (?program=NAME and the rest of the
// address), the replay tool's pictures and files of the same program, its golden pictures,
// #screen-text waited for, downloads kept.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { openPage, readPicture, runReplay, testEnvironment, useBrowser } from './support.mjs';

export const CLIPBOARD = ['clipboard-read', 'clipboard-write'];

export function programTests(program) {
  const { webDir, goldenDir, nativeReplay, workDir } = testEnvironment('webDir', 'goldenDir', 'nativeReplay', 'workDir');
  const session = useBrowser(webDir);
  // The page at ?program=NAME with the rest of the address (`query`, without its "?"), or at
  // `url`; `permissions` granted, `adapter` and `viewport` as given.
  const open = (query = '', { permissions = [], url, viewport = { width: 1400, height: 1100 }, ...context } = {}) =>
    openPage(session, `?program=${program}${query ? '&' + query : ''}`,
             { context: { viewport, acceptDownloads: true, ...context }, permissions, url });
  // The replay tool's run of the program on those lines (the day of the golden pictures first,
  // a snap of NAME.png after them), with `options` before the script: the snap, and the bytes
  // of the files it names.
  function replay(name, lines, { options = [], files = [] } = {}) {
    runReplay([nativeReplay], workDir, name, ['date 2026-12-21', ...lines, `snap ${name}.png`, 'key q'],
              ['--program', program, ...options]);
    return {
      picture: readPicture(join(workDir, `${name}.png`)),
      png: readFileSync(join(workDir, `${name}.png`)),
      files: Object.fromEntries(files.map((file) => [file, readFileSync(join(workDir, file))])),
    };
  }
  const golden = (name) => readPicture(join(goldenDir, name));
  const screenText = (page) => page.locator('#screen-text').textContent();
  const waitForScreenText = (page, part) => page.waitForFunction(
    (part) => document.getElementById('screen-text').textContent.includes(part), part);
  // The bytes and the name of the file the action downloads.
  async function downloaded(page, act) {
    const [download] = await Promise.all([page.waitForEvent('download'), act()]);
    const path = join(workDir, `download-${Date.now()}-${download.suggestedFilename()}`);
    await download.saveAs(path);
    return { name: download.suggestedFilename(), bytes: readFileSync(path) };
  }
  return { session, open, replay, golden, screenText, waitForScreenText, downloaded, workDir };
}

// On a touch screen, the menu's letters the key pad shows after a plot, in the order shown.
export async function menuLettersAfterAPlot(open) {
  const page = await open('', { viewport: { width: 1024, height: 768 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
  await page.locator('#pad button[data-key="Enter"]').waitFor();
  await page.waitForFunction(() => document.getElementById('screen-text').textContent.includes('Field:'));
  await page.locator('#pad button[data-key="Enter"]').tap();
  await page.waitForFunction(() => document.getElementById('pad').dataset.face === 'menu');
  const letters = await page.locator('#pad button[data-key]').evaluateAll((buttons) => buttons
    .filter((button) => button.checkVisibility() && /^[a-z]$/.test(button.dataset.key))
    .sort((a, b) => Number(a.style.order) - Number(b.style.order)).map((button) => button.dataset.key));
  await page.context().close();
  return letters;
}
