// What the browser tests and the measurements share: the page's folder served over HTTP on
// the loopback address, headless Chromium (Debian's, driven by playwright-core), and the
// program's pictures as colour numbers, read from the canvas and from PNG files.
import { execFileSync } from 'node:child_process';
import { once } from 'node:events';
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, sep } from 'node:path';
import { inflateSync } from 'node:zlib';
import { chromium } from 'playwright-core';

// The 16 colours of the standard palette, colour number i at 3 * i.
export const PALETTE = [
  0x00, 0x00, 0x00, 0x00, 0x00, 0xaa, 0x00, 0xaa, 0x00, 0x00, 0xaa, 0xaa,
  0xaa, 0x00, 0x00, 0xaa, 0x00, 0xaa, 0xaa, 0x55, 0x00, 0xaa, 0xaa, 0xaa,
  0x55, 0x55, 0x55, 0x55, 0x55, 0xff, 0x55, 0xff, 0x55, 0x55, 0xff, 0xff,
  0xff, 0x55, 0x55, 0xff, 0x55, 0xff, 0xff, 0xff, 0x55, 0xff, 0xff, 0xff,
];

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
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

function unfilter(data, width, height, bytesPerRow) {
  const out = Buffer.alloc(bytesPerRow * height);
  let at = 0;
  for (let y = 0; y < height; ++y) {
    const filter = data[at++];
    const row = y * bytesPerRow;
    for (let i = 0; i < bytesPerRow; ++i) {
      const a = i > 0 ? out[row + i - 1] : 0;
      const b = y > 0 ? out[row - bytesPerRow + i] : 0;
      const c = i > 0 && y > 0 ? out[row - bytesPerRow + i - 1] : 0;
      let v = data[at++];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      } else if (filter !== 0) throw new Error(`PNG filter ${filter}`);
      out[row + i] = v & 255;
    }
  }
  return out;
}

// An indexed-colour PNG whose palette is the standard one, as colour numbers.
export function readPicture(path) {
  const file = readFileSync(path);
  let at = 8, width = 0, height = 0, depth = 0, palette = null;
  const packed = [];
  while (at < file.length) {
    const length = file.readUInt32BE(at), type = file.toString('latin1', at + 4, at + 8);
    const data = file.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      depth = data[8];
      if (data[9] !== 3 || data[12] !== 0) throw new Error(`${path}: not indexed, or interlaced`);
    } else if (type === 'PLTE') palette = data;
    else if (type === 'IDAT') packed.push(data);
    at += 12 + length;
  }
  const bytesPerRow = Math.ceil((width * depth) / 8);
  const rows = unfilter(inflateSync(Buffer.concat(packed)), width, height, bytesPerRow);
  const pixels = new Uint8Array(width * height);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const bit = x * depth;
      const index = (rows[y * bytesPerRow + (bit >> 3)] >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
      const rgb = palette.subarray(3 * index, 3 * index + 3);
      let color = -1;
      for (let c = 0; c < 16; ++c) {
        if (PALETTE[3 * c] === rgb[0] && PALETTE[3 * c + 1] === rgb[1] && PALETTE[3 * c + 2] === rgb[2]) color = c;
      }
      if (color < 0) throw new Error(`${path}: a colour outside the standard palette`);
      pixels[y * width + x] = color;
    }
  }
  return { width, height, pixels };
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

// How a shown picture differs from the expected one: null when it is the same.
export function difference(shown, expected) {
  if (shown.width !== expected.width || shown.height !== expected.height) {
    return `${shown.width}x${shown.height} shown, ${expected.width}x${expected.height} expected`;
  }
  let count = 0, first = null;
  for (let i = 0; i < expected.pixels.length; ++i) {
    if (shown.pixels[i] !== expected.pixels[i]) {
      if (first === null) first = i;
      ++count;
    }
  }
  if (count === 0) return null;
  const x = first % expected.width, y = Math.floor(first / expected.width);
  return `${count} pixels differ, the first at (${x}, ${y}): ${shown.pixels[first]} shown, ${expected.pixels[first]} expected`;
}

// Waits until the canvas shows the picture (the field cursor blinks, so a picture of the form
// shows in its unblinking half); fails with the last difference after `seconds`.
export async function expectPicture(page, expected, seconds = 60) {
  const deadline = Date.now() + seconds * 1000;
  let last = 'nothing shown';
  while (Date.now() < deadline) {
    last = difference(await readCanvas(page), expected);
    if (last === null) return;
    await page.waitForTimeout(40);
  }
  throw new Error(`the canvas does not show the expected picture: ${last}`);
}

// The page position of the middle of screen pixel (x, y).
export async function pagePoint(page, x, y) {
  return page.evaluate(([x, y]) => {
    const canvas = document.getElementById('screen');
    const box = canvas.getBoundingClientRect();
    return { x: box.left + ((x + 0.5) * box.width) / canvas.width, y: box.top + ((y + 0.5) * box.height) / canvas.height };
  }, [x, y]);
}
