// Measurements of the web page, printed, not judged (the machine's load moves them):
//   the size of its files, plain and gzipped; the time from opening the page to its first
//   picture; the CPU time Chromium's renderer spends while the form waits for a key, against
//   a blank page; the field cursor's blink period; and the time from a key to its picture.
//
// The single file (scatter2d.html) too: its size, its first picture opened from file://, and,
// given the replay tool linked as the served page's program and as the single file's
// (SCATTER2D_BEAM="FAST.js SIZE_FIRST.js", as make web-measure sets it), the time of a beam of
// 2,000 projectiles (bench/beam2000.script) under node in each, side by side, with the check
// that both write the same log (the browser tests compare their pictures and trajectories).
//
// At the end the same figures as the rows of bench/README.md's table, to be pasted there.
//
// usage: node tests/web/measure.mjs BUILD_WEB_DIR [SECONDS]
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';
import { launchBrowser, serveFolder } from './support.mjs';

const dir = process.argv[2];
const seconds = Number(process.argv[3] || 10);
if (!dir) {
  console.error('usage: node measure.mjs BUILD_WEB_DIR [SECONDS]');
  process.exit(2);
}

const rows = [];  // [what, figure]: the rows of bench/README.md
const kb = (bytes) => `${(bytes / 1024).toFixed(0)} KB`;
const files = [['index.html', dir], ['scatter2d.js', dir], ['scatter2d.wasm', dir], ['scatter2d.html', dir]];
// The single file's program (built for size), where make web-measure says where it is.
const sizeFirst = process.env.SCATTER2D_SIZE_FIRST_DIR;
if (sizeFirst) files.push(['scatter2d.js', sizeFirst, 'the single file\'s '], ['scatter2d.wasm', sizeFirst, 'the single file\'s ']);
for (const [name, folder, whose = ''] of files) {
  const bytes = readFileSync(join(folder, name));
  const packed = gzipSync(bytes, { level: 9 }).length;
  rows.push([`${whose}\`${name}\``, `${kb(bytes.length)}, ${kb(packed)} gzipped`]);
  console.log(`${(whose ? 'single file ' : '') + name}`.padEnd(26) +
              `${(bytes.length / 1024).toFixed(1).padStart(7)} KB, gzipped ${(packed / 1024).toFixed(1).padStart(6)} KB (${packed} bytes)`);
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

  // The single file opened from the disk: it unpacks its WebAssembly first.
  const single = [];
  for (let i = 0; i < 5; ++i) {
    const page = await browser.newPage();
    await page.goto(pathToFileURL(join(dir, 'scatter2d.html')).href);
    await page.waitForFunction(() => window.Module && Module.firstPictureTime !== undefined);
    single.push(await page.evaluate(() => Module.firstPictureTime));
    await page.close();
  }
  single.sort((a, b) => a - b);
  rows.push(['first picture after opening `scatter2d.html` from file://', `${single[0].toFixed(0)} to ${single[4].toFixed(0)} ms (median ${single[2].toFixed(0)} ms of 5)`]);
  console.log(`single file     ${single.map((t) => t.toFixed(0)).join(', ')} ms to its first picture from file:// (median ${single[2].toFixed(0)} ms)`);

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

// A beam of 2,000 projectiles in the served page's program and in the single file's, under
// node, one after the other in each of 5 rounds so that the machine's load weighs on both.
if (process.env.SCATTER2D_BEAM) {
  const [fast, small] = process.env.SCATTER2D_BEAM.split(' ').map((program) => resolve(program));
  const script = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'bench', 'beam2000.script');
  const work = mkdtempSync(join(tmpdir(), 'scatter2d-beam-'));
  const seconds = { fast: [], small: [] };
  try {
    for (let round = 0; round < 5; ++round) {
      const written = {};
      for (const [which, program] of [['fast', fast], ['small', small]]) {
        const start = process.hrtime.bigint();
        written[which] = execFileSync('/usr/bin/node', ['--no-experimental-fetch', program, script],
                                      { cwd: work, encoding: 'utf8' });
        seconds[which].push(Number(process.hrtime.bigint() - start) / 1e9);
      }
      if (written.fast !== written.small) throw new Error('the two builds wrote different logs');
    }
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
  const best = (list) => Math.min(...list);
  const median = (list) => [...list].sort((a, b) => a - b)[2];
  const figure = (list) => `${best(list).toFixed(2)} s (median ${median(list).toFixed(2)} s)`;
  const ratio = median(seconds.small) / median(seconds.fast);
  rows.push(['a beam of 2,000 projectiles under node, the served page\'s program', figure(seconds.fast)]);
  rows.push(['the same in the single file\'s program (built for size)', `${figure(seconds.small)}, ${ratio.toFixed(2)} times the served page's`]);
  console.log(`beam of 2,000   served page's program ${figure(seconds.fast)}, the single file's ${figure(seconds.small)}: ${ratio.toFixed(2)} times (medians of 5)`);
}

console.log('\nThe rows of bench/README.md\'s table (make web-measure):');
for (const [what, figure] of rows) console.log(`| ${what} | ${figure} |`);
