// The program's pictures as colour numbers: PNG files of the replay tool and the golden
// pictures (indexed colour, the standard palette), and how two pictures differ. Node only.
import { readFileSync } from 'node:fs';
import { inflateSync } from 'node:zlib';

// The 16 colours of the standard palette, colour number i at 3 * i.
export const PALETTE = [
  0x00, 0x00, 0x00, 0x00, 0x00, 0xaa, 0x00, 0xaa, 0x00, 0x00, 0xaa, 0xaa,
  0xaa, 0x00, 0x00, 0xaa, 0x00, 0xaa, 0xaa, 0x55, 0x00, 0xaa, 0xaa, 0xaa,
  0x55, 0x55, 0x55, 0x55, 0x55, 0xff, 0x55, 0xff, 0x55, 0x55, 0xff, 0xff,
  0xff, 0x55, 0x55, 0xff, 0x55, 0xff, 0xff, 0xff, 0x55, 0xff, 0xff, 0xff,
];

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

