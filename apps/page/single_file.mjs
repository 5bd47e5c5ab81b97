// Builds the single-file page: index.html with its modules (apps/page/*.js) inlined and the program
// carried in the page (its script, and its WebAssembly gzipped in base64, unpacked by the
// browser's DecompressionStream), so that the one file runs when opened from the disk
// (file://), from a USB stick or an e-mail, with no server.
//
// The single file is made small as it is put together (squeeze.mjs): its scripts lose their
// comments and the spaces no token needs, the program's script its local names too (renamed by
// emscripten's own copy of terser, given by --terser), the page's module script every name of
// its own (renamed by Debian's terser 5, given by --module-terser), and the page's style its
// spaces. What runs is the same code. The WebAssembly is gzipped by zopfli where --zopfli names
// it: the same gzip format, about 6 % smaller than zlib's level 9 (it searches harder for the
// matches).
//
// usage: node single_file.mjs [--terser TERSER.js] [--module-terser TERSER] [--zopfli ZOPFLI]
//                             INDEX.html PROGRAM.js PROGRAM.wasm OUT.html
//        node single_file.mjs INDEX.html OUT.html     the page with its modules inlined only
//                                                     (the served index.html: no module files)
import { execFileSync } from 'node:child_process';
import { readFileSync, renameSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { shorten, shortenModule, squeeze, squeezeStyle } from './squeeze.mjs';

const args = process.argv.slice(2);
let terserPath = null, moduleTerserPath = null, zopfliPath = null;
for (;;) {
  if (args[0] === '--terser') terserPath = args[1];
  else if (args[0] === '--module-terser') moduleTerserPath = args[1];
  else if (args[0] === '--zopfli') zopfliPath = args[1];
  else break;
  args.splice(0, 2);
}
const modulesOnly = args.length === 2;
const [index, program, wasm, out] = modulesOnly ? [args[0], null, null, args[1]] : args;
if (!index || !out || (!modulesOnly && (!program || !wasm))) {
  console.error('usage: node single_file.mjs INDEX.html [PROGRAM.js PROGRAM.wasm] OUT.html');
  process.exit(2);
}

function write(page) {
  writeFileSync(out + '.tmp', page);
  renameSync(out + '.tmp', out);
}

// A script's text inside an HTML script element: only "</script" could end it early.
function scriptText(text, name) {
  if (/<\/script/i.test(text)) throw new Error(`${name} holds "</script": it cannot be inlined`);
  return text;
}

// The page's modules are bundled into the page's module script: each module becomes a
// function that returns its exports, run once, before the first module that imports it, and
// an import of it takes the names from there. The modules keep to plain named imports and
// exports.
const folder = dirname(index);
const exportsOf = (file) => `scatter2d_${file.replace(/\W/g, '_')}`;
// The text with its imports taken from the modules' exports, the modules it needs added to
// `out` first (each once: `done`).
function bundle(text, name, done, out) {
  const body = text.replace(/^import \{([^}]*)\} from '\.\/([a-z_]+\.js)';\n/gm, (_, names, file) => {
    if (!done.has(file)) {
      done.add(file);
      out.push(moduleText(file, done, out));
    }
    return `const {${names.replace(/ as /g, ': ')}} = ${exportsOf(file)};\n`;
  });
  if (/^\s*import\b/m.test(body)) throw new Error(`${name}: an import that cannot be bundled`);
  return body;
}
function moduleText(file, done, out) {
  const text = readFileSync(join(folder, file), 'utf8');
  const exported = [];
  const body = text.replace(/^export (async function|function|const|let|class) ([A-Za-z_$][\w$]*)/gm,
                            (_, kind, id) => { exported.push(id); return `${kind} ${id}`; });
  if (/^export\b/m.test(body)) throw new Error(`${file}: an export that cannot be bundled`);
  return `const ${exportsOf(file)} = (() => {\n${bundle(body, file, done, out)}\nreturn { ${exported.join(', ')} };\n})();\n`;
}

let page = readFileSync(index, 'utf8');
let modules = 0;
page = page.replace(/<script type="module">\n([\s\S]*?)<\/script>/g, (whole, text) => {
  if (!/^import /m.test(text)) return whole;
  ++modules;
  const out = [];
  const body = bundle(text, 'index.html', new Set(), out);
  return `<script type="module">\n${scriptText(out.join('') + body, 'index.html')}</script>`;
});
if (modules === 0) throw new Error(`${index}: no modules to inline`);
if (modulesOnly) {
  write(page);
  process.exit(0);
}

const parts = [];
let at = 0;
for (const match of page.matchAll(/<script type="module">\n([\s\S]*?)<\/script>/g)) {
  const small = moduleTerserPath ? await shortenModule(match[1], moduleTerserPath) : squeeze(match[1], 'module');
  parts.push(page.slice(at, match.index), `<script type="module">${scriptText(small, 'a module')}</script>`);
  at = match.index + match[0].length;
}
page = parts.join('') + page.slice(at);
page = page.replace(/<style>([\s\S]*?)<\/style>/, (_, css) => `<style>${squeezeStyle(css)}</style>`);
let code = readFileSync(program, 'utf8');
code = scriptText(squeeze(terserPath ? shorten(code, terserPath) : code, 'script'), program);
const packed = (zopfliPath ? execFileSync(zopfliPath, ['-c', wasm], { maxBuffer: 1 << 26 })
                            : gzipSync(readFileSync(wasm), { level: 9 })).toString('base64');
// The page's loader calls scatter2dInlineProgram instead of loading scatter2d.js: the program
// runs on the page's Module, given its WebAssembly unpacked.
const carrier = `<script type="application/octet-stream" id="scatter2d-wasm">${packed}</script>
<script>
window.scatter2dInlineProgram = function () {
  if (typeof DecompressionStream !== 'function') {
    window.Module.onAbort('this browser cannot unpack the program (no DecompressionStream); ' +
                          'please use a current version of Chrome, Edge, Firefox or Safari');
    return;
  }
  const text = atob(document.getElementById('scatter2d-wasm').textContent);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  const unpacked = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
  new Response(unpacked).arrayBuffer().then(function (binary) {
    window.Module.wasmBinary = binary;
    (function () {
var Module = window.Module;
${code}
    })();
  }, function (error) { window.Module.onAbort(String(error)); });
};
</script>
`;
// Before the page's modules, which run after the document is read and find it defined.
const loader = page.indexOf('<script type="module">');
if (loader < 0) throw new Error(`${index}: no module script`);
write(page.slice(0, loader) + carrier + page.slice(loader));
