// Measurements of the web page, printed, not judged (the machine's load moves them):
//   the size of its files, plain and gzipped; the time from opening the page to its first
//   picture; the CPU time Chromium's renderer spends while the form waits for a key, against
//   a blank page; the field cursor's blink period; and the time from a key to its picture.
//
// At the end the same figures as the rows of the README's table, to be pasted there.
//
// usage: node tests/web/measure.mjs BUILD_WEB_DIR [SECONDS]
import { readFileSync, readdirSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launchBrowser, serveFolder } from './support.mjs';

const dir = process.argv[2];
const seconds = Number(process.argv[3] || 10);
if (!dir) {
  console.error('usage: node measure.mjs BUILD_WEB_DIR [SECONDS]');
  process.exit(2);
}

const rows = [];  // [what, figure]: the README's rows
const kb = (bytes) => `${(bytes / 1024).toFixed(0)} KB`;
for (const name of ['index.html', 'scatter2d.js', 'scatter2d.wasm', 'scatter2d.html']) {
  const bytes = readFileSync(join(dir, name));
  rows.push([`\`${name}\``, `${kb(bytes.length)}, ${kb(gzipSync(bytes, { level: 9 }).length)} gzipped`]);
  console.log(`${name.padEnd(15)} ${(bytes.length / 1024).toFixed(1).padStart(7)} KB, gzipped ${(gzipSync(bytes, { level: 9 }).length / 1024).toFixed(1).padStart(6)} KB`);
}

const ticksPerSecond = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }));

// CPU ticks so far of the processes below `browserPid`: Chromium's renderers, and all of them.
function cpuTicks(browserPid) {
  const children = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const cmdline = readFileSync(`/proc/${entry}/cmdline`, 'utf8');
      children.set(Number(entry), { parent: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]), renderer: cmdline.includes('--type=renderer') });
    } catch {}
  }
  const inBrowser = (pid) => {
    for (let p = pid; p > 1; p = children.get(p)?.parent ?? 0) if (p === browserPid) return true;
    return false;
  };
  let renderer = 0, all = 0;
  for (const [pid, child] of children) {
    if (!inBrowser(pid)) continue;
    all += child.ticks;
    if (child.renderer) renderer += child.ticks;
  }
  return { renderer, all };
}

async function idleCost(browser, server, query) {
  const page = await browser.newPage({ viewport: { width: 1400, height: 1100 } });
  await page.goto(query === null ? 'about:blank' : server.url + query);
  await page.waitForTimeout(2000);
  const pid = process.pid;  // Chromium runs below this process
  const before = cpuTicks(pid);
  await page.waitForTimeout(seconds * 1000);
  const after = cpuTicks(pid);
  await page.close();
  const percent = (ticks) => (100 * ticks) / ticksPerSecond / seconds;
  return { renderer: percent(after.renderer - before.renderer), all: percent(after.all - before.all) };
}

const server = await serveFolder(dir);
const browser = await launchBrowser();
try {
  const times = [];
  for (let i = 0; i < 5; ++i) {
    const page = await browser.newPage();
    await page.goto(server.url);
    await page.waitForFunction(() => window.Module && Module.firstPictureTime !== undefined);
    times.push(await page.evaluate(() => Module.firstPictureTime));
    await page.close();
  }
  times.sort((a, b) => a - b);
  rows.push(['first picture after opening the page', `${times[0].toFixed(0)} to ${times[4].toFixed(0)} ms (median ${times[2].toFixed(0)} ms of 5)`]);
  console.log(`first picture   ${times.map((t) => t.toFixed(0)).join(', ')} ms after opening the page (median ${times[2].toFixed(0)} ms)`);

  const blank = await idleCost(browser, server, null);
  const form = await idleCost(browser, server, '');
  rows.push(['Chromium\'s renderer while the form waits', `${form.renderer.toFixed(2)} % of a core (a blank page: ${blank.renderer.toFixed(2)} %; all of Chromium ${form.all.toFixed(2)} %) over ${seconds} s`]);
  console.log(`while waiting   renderer ${form.renderer.toFixed(2)} % of a core (a blank page: ${blank.renderer.toFixed(2)} %), all of Chromium ${form.all.toFixed(2)} % (blank: ${blank.all.toFixed(2)} %), over ${seconds} s`);

  // The cursor's blink and the answer to a key, seen on the canvas frame by frame.
  const page = await browser.newPage({ viewport: { width: 1400, height: 1100 } });
  await page.addInitScript(() => {
    window.keyTimes = [];
    addEventListener('keydown', (event) => window.keyTimes.push(event.timeStamp), true);
  });
  await page.goto(server.url);
  await page.waitForFunction(() => window.Module && Module.firstPictureTime !== undefined);
  const watch = (milliseconds) => page.evaluate((milliseconds) => new Promise((resolve) => {
    const canvas = document.getElementById('screen');
    const context = canvas.getContext('2d');
    const changes = [];
    let last = null;
    const start = performance.now();
    const frame = (now) => {
      const data = context.getImageData(0, 0, canvas.width / 2, canvas.height).data;
      let hash = 0;
      for (let i = 0; i < data.length; i += 4) hash = (hash * 31 + data[i] + 7 * data[i + 1] + 13 * data[i + 2]) | 0;
      if (last !== null && hash !== last) changes.push(now);
      last = hash;
      if (now - start < milliseconds) requestAnimationFrame(frame);
      else resolve(changes);
    };
    requestAnimationFrame(frame);
  }), milliseconds);
  const blinks = await watch(3000);
  const periods = blinks.slice(1).map((t, i) => t - blinks[i]);
  const mean = periods.reduce((a, b) => a + b, 0) / Math.max(periods.length, 1);
  rows.push(['the cursor\'s blink', `every ${mean.toFixed(0)} ms on average (the window's: 250 ms)`]);
  console.log(`cursor blink    ${blinks.length} changes in 3 s, one every ${mean.toFixed(0)} ms on average (the window's: 250 ms)`);

  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');  // the time increment
  await page.waitForTimeout(100);
  const answers = [];
  for (let i = 0; i < 8; ++i) {
    const seen = watch(120);
    await page.waitForTimeout(10);
    await page.keyboard.type(String(1 + (i % 2)));
    const changes = await seen;
    const typed = await page.evaluate(() => window.keyTimes[window.keyTimes.length - 1]);
    const shown = changes.find((t) => t >= typed);
    if (shown !== undefined) answers.push(shown - typed);
    await page.waitForTimeout(300);
  }
  answers.sort((a, b) => a - b);
  rows.push(['a key to its picture on the canvas', answers.length ? `${answers[0].toFixed(0)} to ${answers[answers.length - 1].toFixed(0)} ms (a frame is about 16.7 ms)` : 'not seen']);
  console.log(`key to picture  ${answers.map((t) => t.toFixed(0)).join(', ')} ms (frames of about 16.7 ms)`);
  await page.close();
} finally {
  await browser.close();
  server.close();
}

console.log('\nThe rows of the README\'s table (make web-measure):');
for (const [what, figure] of rows) console.log(`| ${what} | ${figure} |`);
