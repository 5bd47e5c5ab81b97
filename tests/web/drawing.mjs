// Watching what the page paints, picture by picture, for the tests of a program that draws and
// waits: every picture the page paints on its canvas, read back at each change the module
// reports (its hash, its top bar's, the time), against the replay tool's snapshots.
import { PALETTE } from './pictures.mjs';
import { expectPicture, openPage } from './support.mjs';

export const BAR_ROWS = 21;  // the top bar: rows 0 to 20 of a VGA screen

// FNV-1a over the RGBA words of a picture's rows 0 to rows - 1 (all of them by default): the
// same number in the page, from its canvas, and here, from a replay's colour numbers.
export function hashWords(words, width, rows = words.length / width) {
  let hash = 2166136261;
  for (let i = 0; i < width * rows; ++i) hash = Math.imul(hash ^ words[i], 16777619) >>> 0;
  return hash;
}

function wordsOf(picture) {
  const words = new Uint32Array(picture.pixels.length);
  picture.pixels.forEach((c, i) => {
    words[i] = (PALETTE[3 * c] | (PALETTE[3 * c + 1] << 8) | (PALETTE[3 * c + 2] << 16) | (255 << 24)) >>> 0;
  });
  return words;
}
export const hashOf = (picture, rows) => hashWords(wordsOf(picture), picture.width, rows);

// Runs in the page before its own scripts: once the page listens to the module's reports of
// what it drew, each report also notes the canvas as it then stands (its hash, its top bar's,
// the time) in window.scatter2dDrawn; the page's audio tones with their times in
// window.scatter2dTones.
function watchDrawing([hashSource, barRows]) {
  const hashWords = new Function(`return ${hashSource}`)();
  window.scatter2dDrawn = null;
  window.scatter2dTones = [];
  const create = AudioContext.prototype.createOscillator;
  AudioContext.prototype.createOscillator = function () {
    const node = create.call(this);
    const tone = { started: null, stopped: null };
    window.scatter2dTones.push(tone);
    const start = node.start, stop = node.stop;
    node.start = function (...args) { tone.started = performance.now(); return start.apply(node, args); };
    node.stop = function (...args) { tone.stopped = performance.now(); return stop.apply(node, args); };
    return node;
  };
  const wrap = setInterval(() => {
    const module = window.Module;
    if (!module || typeof module.onPictureDrawn !== 'function') return;
    clearInterval(wrap);
    const told = module.onPictureDrawn;
    window.scatter2dDrawn = [];
    module.onPictureDrawn = function (...area) {
      told.apply(this, area);
      const time = performance.now();
      const canvas = document.getElementById('screen');
      const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      const words = new Uint32Array(data.buffer);
      window.scatter2dDrawn.push({ time, whole: hashWords(words, canvas.width), bar: hashWords(words, canvas.width, barRows) });
    };
  }, 0);
}

// The page at `query`, watched from its start, once it shows `form`.
export async function openWatched(session, query, form) {
  const page = await openPage(session, query, {
    context: { viewport: { width: 1400, height: 1100 } },
    init: [{ content: `(${watchDrawing})(${JSON.stringify([hashWords.toString(), BAR_ROWS])})` }],
  });
  await page.waitForFunction(() => Array.isArray(window.scatter2dDrawn));
  await expectPicture(page, form);
  return page;
}

// The pictures in order with each run of equal ones taken as one: [{hash, first}] where first
// is the index of the run's first.
export function runs(hashes) {
  const out = [];
  hashes.forEach((hash, i) => { if (out.length === 0 || out[out.length - 1].hash !== hash) out.push({ hash, first: i }); });
  return out;
}
