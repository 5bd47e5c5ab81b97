// The trajectory benchmark (bench/trajectory, the emscripten build) run in headless Chromium,
// the engine of the page, rather than under node: its lines printed as it prints them.
//
// usage: node bench/trajectory_in_chromium.mjs BENCH_JS [RUNS]
//   e.g. node bench/trajectory_in_chromium.mjs build-wasm/scatter2d-trajectory-bench.js 9
import { copyFileSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { launchBrowser, serveFolder } from '../tests/web/support.mjs';

const [benchJs, runs = '9'] = process.argv.slice(2);
if (!benchJs) {
  console.error('usage: node bench/trajectory_in_chromium.mjs BENCH_JS [RUNS]');
  process.exit(2);
}

const folder = mkdtempSync(join(tmpdir(), 'trajectory-'));
copyFileSync(benchJs, join(folder, 'bench.js'));
copyFileSync(benchJs.replace(/\.js$/, '.wasm'), join(folder, basename(benchJs).replace(/\.js$/, '.wasm')));
writeFileSync(join(folder, 'index.html'), `<!doctype html><meta charset="utf-8"><script>
var Module = { arguments: [${JSON.stringify(runs)}], lines: [],
               print: (line) => Module.lines.push(line), onExit: () => { Module.done = true; } };
</script><script src="bench.js"></script>`);

const server = await serveFolder(folder);
const browser = await launchBrowser();
try {
  const page = await browser.newPage();
  page.on('pageerror', (error) => { throw error; });
  await page.goto(server.url);
  await page.waitForFunction(() => Module.done === true, null, { timeout: 300000 });
  for (const line of await page.evaluate(() => Module.lines)) console.log(line);
} finally {
  await browser.close();
  server.close();
  rmSync(folder, { recursive: true, force: true });
}
