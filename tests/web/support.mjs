// What the browser tests and the measurements share: the page's folder served over HTTP on
// the loopback address, headless Chromium (Debian's, driven by playwright-core), pages opened
// on the day of the golden pictures, the replay tool run on a script, and the canvas read as
// colour numbers.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { once } from 'node:events';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, sep } from 'node:path';
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';
import { PALETTE, difference } from './pictures.mjs';

export { difference, readPicture } from './pictures.mjs';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.txt': 'text/plain; charset=utf-8',
};

// Serves the files of `root` as any static web server would; GET and HEAD only.
export async function serveFolder(root) {
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    if (!file.startsWith(normalize(root) + sep) || !['GET', 'HEAD'].includes(request.method)) {
      response.writeHead(404).end();
      return;
    }
    let body;
    try {
      body = readFileSync(file);
    } catch {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
      'Content-Length': body.length,
      'Cache-Control': 'no-store',
    });
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  server.listen(0, '127.0.0.1');
  await once(server, 'listening');
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

// The chromium on PATH, as a student's machine has it.
export function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {}
  }
  throw new Error('no chromium on PATH (scripts/install-deps.sh installs it)');
}

export async function launchBrowser() {
  const args = [
    '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--autoplay-policy=no-user-gesture-required',
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // root: no sandbox
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args });
}

// What a browser test is given in its environment: SCATTER2D_WEB_DIR the page's folder
// (webDir), SCATTER2D_GOLDEN_DIR the golden pictures (goldenDir), SCATTER2D_REPLAY the replay tool's
// command, a program or node and its script, its words apart by ';' (replay),
// SCATTER2D_NATIVE_REPLAY the native replay tool (nativeReplay), SCATTER2D_SOURCE_DIR the
// source tree (sourceDir) and SCATTER2D_WORK_DIR a scratch folder, made here (workDir). The test
// fails at once without those it names.
export function testEnvironment(...needed) {
  const env = {
    webDir: process.env.SCATTER2D_WEB_DIR,
    goldenDir: process.env.SCATTER2D_GOLDEN_DIR,
    replay: (process.env.SCATTER2D_REPLAY || '').split(';').filter(Boolean),
    nativeReplay: process.env.SCATTER2D_NATIVE_REPLAY,
    sourceDir: process.env.SCATTER2D_SOURCE_DIR,
    workDir: process.env.SCATTER2D_WORK_DIR,
  };
  const missing = needed.filter((name) => (name === 'replay' ? env.replay.length === 0 : !env[name]));
  assert.deepEqual(missing, [], 'the test needs its environment');
  if (env.workDir) mkdirSync(env.workDir, { recursive: true });
  return env;
}

// The programs of the list (programs/list.txt), the default first: {name, folder}, the name
// being the folder's. Tests that need a program's name take it from here.
export function listedPrograms() {
  return readFileSync(new URL('../../programs/list.txt', import.meta.url), 'utf8').split('\n')
    .map((line) => line.trim()).filter((line) => line && !line.startsWith('#'))
    .map((folder) => ({ name: folder.split('/').pop(), folder }));
}

// Help as the page shows it, once opened: its sections before the version, [{title, lines}].
export function helpShown(page) {
  return page.locator('#help').evaluate((help) => [...help.querySelectorAll('h3')]
    .filter((heading) => heading.id !== 'help-about' && heading.nextElementSibling?.tagName === 'UL')
    .map((heading) => ({ title: heading.textContent, lines: [...heading.nextElementSibling.children].map((li) => li.textContent) })));
}

// The day of the golden pictures, 10:00 local time: the names of saved files follow it.
export const TODAY = new Date(2026, 11, 21, 10, 0, 0);

// One browser and the page's folder served for all the tests of a file: started before the
// first, closed after the last. Its `browser` and `server` are there once the tests run.
export function useBrowser(webDir) {
  const session = { browser: null, server: null };
  before(async () => {
    session.server = await serveFolder(webDir);
    session.browser = await launchBrowser();
  });
  after(async () => {
    await session.browser?.close();
    session.server?.close();
  });
  return session;
}

// How long a wait for a state waits at most (ms), in every page opened here.
export const WAIT_AT_MOST = 120000;

// A page of the served folder (server.url + query, or `url`) in a context of its own made with
// the `context` options, its clock fixed at TODAY and any error it throws failing the test.
// `permissions` are granted to the server's origin, the `init` scripts run before the page's
// own, and `watch(page)` is called before the page is opened (to listen to its events).
export async function openPage(session, query = '', { context = {}, permissions = [], init = [], watch, url } = {}) {
  const browserContext = await session.browser.newContext(context);
  // Every wait is for a state; its deadline only ends a test that would hang, so it is long
  // enough for a machine loaded with other work (two processors and a build beside).
  browserContext.setDefaultTimeout(WAIT_AT_MOST);
  if (permissions.length > 0) await browserContext.grantPermissions(permissions, { origin: session.server.url });
  const page = await browserContext.newPage();
  await page.clock.setFixedTime(TODAY);
  for (const script of init) await page.addInitScript(script);
  watch?.(page);
  page.on('pageerror', (error) => { throw error; });
  await page.goto(url ?? session.server.url + query);
  return page;
}

// Runs the replay tool (`command`: the program, or node and its script) on the script of
// those lines, written as NAME.script in `workDir`, which is also where it runs; `options`
// come before the script's name.
export function runReplay(command, workDir, name, lines, options = []) {
  const script = join(workDir, `${name}.script`);
  writeFileSync(script, lines.join('\n') + '\n');
  execFileSync(command[0], [...command.slice(1), ...options, script], { cwd: workDir, encoding: 'utf8' });
}

// The canvas as colour numbers (-1 where a pixel shows no colour of the palette).
export async function readCanvas(page) {
  const { width, height, text } = await page.evaluate((palette) => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const colors = new Map();
    for (let c = 0; c < 16; ++c) colors.set((palette[3 * c] << 16) | (palette[3 * c + 1] << 8) | palette[3 * c + 2], c);
    let text = '';
    for (let i = 0; i < data.length; i += 4) {
      const c = colors.get((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
      text += c === undefined ? 'x' : c.toString(16);
    }
    return { width: canvas.width, height: canvas.height, text };
  }, PALETTE);
  const pixels = Int8Array.from(text, (ch) => (ch === 'x' ? -1 : parseInt(ch, 16)));
  return { width, height, pixels };
}

// Waits until the canvas shows the picture (the field cursor blinks, so a picture of the form
// shows in its unblinking half); fails with the last difference after `seconds`.
export async function expectPicture(page, expected, seconds = WAIT_AT_MOST / 1000) {
  const deadline = Date.now() + seconds * 1000;
  let last = 'nothing shown';
  while (Date.now() < deadline) {
    last = difference(await readCanvas(page), expected);
    if (last === null) return;
    await page.waitForTimeout(40);
  }
  throw new Error(`the canvas does not show the expected picture: ${last}`);
}

// Waits until the backend has placed the picture for the stage as it now is (the canvas's
// data-placed-on names the stage's size in device pixels that the placement was made for), and
// gives the boxes of the stage and the picture then, in CSS pixels.
export async function placedPicture(page) {
  await page.waitForFunction(() => {
    const stage = document.getElementById('stage');
    const ratio = window.devicePixelRatio || 1;
    const size = `${Math.floor(stage.clientWidth * ratio)}x${Math.floor(stage.clientHeight * ratio)}`;
    return document.getElementById('screen').dataset.placedOn === size;
  });
  return page.evaluate(() => ({
    stage: document.getElementById('stage').getBoundingClientRect().toJSON(),
    picture: document.getElementById('screen').getBoundingClientRect().toJSON(),
  }));
}

// Clicks Copy link and waits until the button has said `said` (the words it shows for three
// seconds, recorded as they come: a loaded machine may look only after they are gone); gives
// what the clipboard then holds.
export async function copyLink(page, said = 'Link copied') {
  const button = page.locator('[data-action="copy-link"]');
  await button.evaluate((button) => {
    window.scatter2dCopySaid = [];
    new MutationObserver(() => window.scatter2dCopySaid.push(button.textContent))
      .observe(button, { childList: true, characterData: true, subtree: true });
  });
  await button.click();
  await page.waitForFunction((said) => window.scatter2dCopySaid.includes(said), said);
  return page.evaluate(() => navigator.clipboard.readText());
}

// The page position of the middle of screen pixel (x, y).
export async function pagePoint(page, x, y) {
  return page.evaluate(([x, y]) => {
    const canvas = document.getElementById('screen');
    const box = canvas.getBoundingClientRect();
    return { x: box.left + ((x + 0.5) * box.width) / canvas.width, y: box.top + ((y + 0.5) * box.height) / canvas.height };
  }, [x, y]);
}
