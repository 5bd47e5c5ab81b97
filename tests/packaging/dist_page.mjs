// The single file of the release opened from the disk in headless Chromium, as a teacher opens
// it from a USB stick: its program starts and tells the page its version, which Help shows.
// Prints Help's line; fails if the program does not start within a minute.
//
// usage: node dist_page.mjs FILE.html
import { pathToFileURL } from 'node:url';
import { resolve } from 'node:path';
import { launchBrowser } from '../web/support.mjs';

const file = resolve(process.argv[2]);
const browser = await launchBrowser();
try {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(pathToFileURL(file).href);
  await page.getByRole('button', { name: 'Help' }).click();
  const help = page.getByRole('dialog', { name: 'Help' });
  await help.waitFor();
  // The line is filled in once the program has started and told its version.
  await page.waitForFunction(() => /\S/.test(document.getElementById('help-about')?.textContent ?? ''),
                             null, { timeout: 60000 });
  if (errors.length > 0) throw new Error(`the page reported: ${errors.join('; ')}`);
  console.log(await help.locator('#help-about').textContent());
} finally {
  await browser.close();
}
