// What makes the single file small (apps/page/squeeze.mjs) keeps what the code does: each snippet
// gives the same value squeezed (and shortened) as it is, in fewer characters.
//
// usage: node --test squeeze.test.mjs   with SCATTER2D_TERSER emscripten's terser.js and
//        SCATTER2D_MODULE_TERSER Debian's terser (NODE_PATH=/usr/share/nodejs for its parts)
import assert from 'node:assert/strict';
import { runInNewContext } from 'node:vm';
import { describe, test } from 'node:test';
import { shorten, shortenModule, squeeze, squeezeStyle } from '../../apps/page/squeeze.mjs';

const terser = process.env.SCATTER2D_TERSER;
if (!terser) throw new Error('SCATTER2D_TERSER: emscripten\'s terser.js');
const moduleTerser = process.env.SCATTER2D_MODULE_TERSER;
if (!moduleTerser) throw new Error('SCATTER2D_MODULE_TERSER: Debian\'s terser');

// Snippets whose last expression is their value; each hides a trap for a squeezer.
const snippets = [
  ['a line break that ends a statement', 'let a = 1\nlet b = a\n++b\nb += 1\na + "," + b'],
  ['return and a value on the next line', '(function () {\n  return\n  42;\n})()'],
  ['plus plus and minus minus', 'let x = 3, y = 4;\n[x + +y, x - -y, x+ ++y, x- --y].join()'],
  ['a regular expression and a division', 'const n = 8 / 2 / 2;\nconst r = /a\\/b*/g;\nn + "a/bbb a/b".match(r).join("|")'],
  ['comments of both kinds', '/* one */ let s = "/* not a comment */"; // two\ns + \'// nor this\' /* three */'],
  ['template literals', 'const v = 5;\n`a ${ v  +  1 } b\n  ${`inner ${v}`}  c`'],
  ['a number and a property', '1 .toString() + 2..toString() + (3).toFixed(1)'],
  ['an HTML comment\'s start', 'let a = 1, b = 2;\n(a < !--b) + "" + (b-- > 0)'],
  ['keywords and names', 'const f = async function named(x) { return typeof x === "string" ? void 0 : x instanceof Array }\nf.name'],
  ['optional chaining and nullish', 'const o = { a: { b: null } };\n`${o?.a?.b ?? "none"} ${o.c?.d}`'],
  ['line breaks inside brackets and after a semicolon', 'const o = {\n  a: [\n    1,\n    2\n  ],\n  b: (\n    3\n  )\n};\n[o.a.length, o.b].join()'],
  ['return on the line before a brace', '(function () {\n  if (true) {\n    return\n  }\n  return 2\n})()'],
  ['a line that goes on with a dot or a template', 'const s = "ab"\n  .toUpperCase()\nconst n = 1\n.toString()\nconst f = (x) => x[0]\nconst v = f\n`c${s}`\n;s + n + v'],
  ['a line that the next goes on from', 'const g = () => 5\nconst a = g\n(2)\nconst b = [1, 2]\n[1]\na + b'],
];

describe('squeeze', () => {
  for (const [what, code] of snippets) {
    test(what, () => {
      const squeezed = squeeze(code, 'script');
      assert.ok(squeezed.length < code.length, `not shorter: ${squeezed}`);
      assert.deepEqual(runInNewContext(squeezed), runInNewContext(code), squeezed);
    });
  }
  test('a module keeps its imports and exports', () => {
    const squeezed = squeeze('import { a } from \'./a.js\';\nexport const b = a  +  1; // b\n', 'module');
    assert.equal(squeezed, 'import{a}from\'./a.js\';export const b=a+1;');
  });
  test('a line break goes where no semicolon can stand or one stands, and stays elsewhere', () => {
    assert.equal(squeeze('f(\n  1,\n  2\n);\nif (a) {\n  b()\n}\nc\n.d\nx\ny', 'script'), 'f(1,2);if(a){b()}\nc.d\nx\ny');
  });
});

describe('shorten', () => {
  test('local names get short, top-level ones stay, the results stay', () => {
    const code = 'var Module = {};\nfunction outerName(firstArgument, secondArgument) {\n' +
                 '  var localValue = firstArgument * 2;\n  return localValue + secondArgument;\n}\n' +
                 'Module.result = outerName(20, 2);\nModule.result';
    const shortened = shorten(code, terser);
    assert.equal(runInNewContext(shortened), 42);
    assert.match(shortened, /function outerName\(/);
    assert.match(shortened, /var Module/);
    assert.doesNotMatch(shortened, /firstArgument|localValue/);
  });
});

describe('shortenModule', () => {
  // The page's module script as a whole: every snippet gives its value shortened too, but the
  // one that reads a function's own name, which is shortened with the rest (the page's
  // scripts read no function's name).
  for (const [what, code] of snippets.filter(([what]) => what !== 'keywords and names')) {
    test(what, async () => {
      const shortened = await shortenModule(code, moduleTerser);
      assert.ok(shortened.length < code.length, `not shorter: ${shortened}`);
      assert.deepEqual(runInNewContext(shortened), runInNewContext(code), shortened);
    });
  }
  test('every name of its own gets short; strings, properties and the window\'s names stay', async () => {
    const code = 'const scatter2d_bridge_js = (() => {\n  const Module = {};\n  window.Module = Module;\n' +
                 '  function startModule({ asked }) { Module.arguments = [asked]; }\n  return { startModule };\n})();\n' +
                 'const { startModule: begin } = scatter2d_bridge_js;\nbegin({ asked: "pendulum" });\n' +
                 'document.querySelector(`[data-action="${"copy-link"}"]`);\n';
    const shortened = await shortenModule(code, moduleTerser);
    const window = {}, document = { querySelector: (selector) => { window.asked = selector; } };
    runInNewContext(shortened, { window, document });
    assert.equal(JSON.stringify([window.Module.arguments, window.asked]), '[["pendulum"],"[data-action=\\"copy-link\\"]"]');
    assert.doesNotMatch(shortened, /scatter2d_bridge_js|function startModule|begin|\/\/|\n/);
    assert.match(shortened, /window\.Module=.*\{startModule:/);
  });
});

describe('squeezeStyle', () => {
  test('the rules stay, the spaces and comments go', () => {
    const css = '  html, body { margin: 0; height: 100%; } /* note */\n' +
                '  #pad .pad-keys > button:focus-visible { font: 15px/1.4 system-ui, sans-serif; }\n' +
                '  @media (max-width: 30em) {\n    header { padding: 0.3em 0.4em; }\n  }\n';
    assert.equal(squeezeStyle(css),
                 'html,body{margin:0;height:100%}#pad .pad-keys>button:focus-visible{font:15px/1.4 system-ui,sans-serif}' +
                 '@media (max-width:30em){header{padding:0.3em 0.4em}}');
  });
});
