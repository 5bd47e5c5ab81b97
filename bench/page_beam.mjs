// A large beam in the web page, in headless Chromium, for one or more builds of the page side
// by side (the same run, taking turns): the time from Enter to the first picture of the beam
// and to the menu, the canvas's updates, and the longest task of the page (a PerformanceObserver
// for 'longtask', which sees tasks over 50 ms).
//
// usage: node bench/page_beam.mjs PROJECTILES RUNS WEB_DIR [WEB_DIR...]
//   e.g. node bench/page_beam.mjs 2000 3 /tmp/main/build-web build-web
import { launchBrowser, serveFolder } from '../tests/web/support.mjs';

const [count = '2000', runs = '3', ...dirs] = process.argv.slice(2);
if (dirs.length === 0) {
  console.error('usage: node bench/page_beam.mjs PROJECTILES RUNS WEB_DIR [WEB_DIR...]');
  process.exit(2);
}

function watch() {
  window.beamEvents = [];
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) window.beamEvents.push(['task', entry.startTime, entry.duration]);
  }).observe({ type: 'longtask' });
  addEventListener('keydown', (event) => { if (event.key === 'Enter') window.beamEnter = performance.now(); }, true);
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    window.beamEvents.push(['put', performance.now()]);
    return put.apply(this, args);
  };
}

const browser = await launchBrowser();
const servers = [];
for (const dir of dirs) servers.push(await serveFolder(dir));

async function beam(server) {
  const page = await browser.newPage();
  await page.addInitScript(watch);
  await page.goto(server.url);
  await page.waitForFunction(() => window.beamEvents.some((event) => event[0] === 'put'));
  await page.waitForTimeout(300);
  for (const key of ['Tab', 'Tab', 'Delete', 'Delete', 'Delete', 'Delete', 'Delete']) await page.keyboard.press(key);
  await page.keyboard.type(count);
  await page.waitForTimeout(300);
  await page.evaluate(() => { window.beamEvents = []; });
  await page.keyboard.press('Enter');
  // The menu is the last update: none for a second and a half after it.
  let updates = -1;
  for (;;) {
    await page.waitForTimeout(1500);
    const now = await page.evaluate(() => window.beamEvents.filter((event) => event[0] === 'put').length);
    if (now === updates && now > 0) break;
    updates = now;
  }
  const result = await page.evaluate(() => {
    const puts = window.beamEvents.filter((event) => event[0] === 'put').map((event) => event[1] - window.beamEnter);
    const tasks = window.beamEvents.filter((event) => event[0] === 'task').map((event) => event[2]);
    return { first: puts[0], menu: puts[puts.length - 1], updates: puts.length, longest: Math.max(0, ...tasks) };
  });
  await page.close();
  return result;
}

for (let run = 0; run < Number(runs); ++run) {
  for (let i = 0; i < dirs.length; ++i) {
    const r = await beam(servers[i]);
    console.log(`${dirs[i]}: ${count} projectiles: first picture ${r.first.toFixed(0)} ms after Enter, ` +
                `the menu ${r.menu.toFixed(0)} ms, ${r.updates} canvas updates, ` +
                `longest task ${r.longest ? r.longest.toFixed(0) + ' ms' : 'none over 50 ms'}`);
  }
}
await browser.close();
for (const server of servers) server.close();
