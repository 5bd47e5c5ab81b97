// The page's contract with its WebAssembly module is in one script (apps/page/bridge.js), under node:
// no other script of the page names Module or the window's globals, and the table at the
// bridge's top names every name the two sides share (what the bridge uses, what the module's
// C++ reads or calls on Module, every function it exports to the page) and no name neither
// side uses.
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { createRequire } from 'node:module';
import { describe, test } from 'node:test';
import { squeeze } from '../../../apps/page/squeeze.mjs';

const require = createRequire(import.meta.url);
const acorn = (() => {
  try {
    return require('acorn');
  } catch {
    return require('/usr/share/nodejs/acorn');  // Debian's node-acorn, as squeeze.mjs finds it
  }
})();

const source = (path) => readFileSync(new URL(`../../../${path}`, import.meta.url), 'utf8');
const scripts = readdirSync(new URL('../../../apps/page/', import.meta.url)).filter((name) => name.endsWith('.js'));
const bridge = source('apps/page/bridge.js');
const bridgeCode = squeeze(bridge, 'module');  // without its comments
// The module's side: the page's C++ and the browser backend, and the single file's carrier.
const cpp = [...readdirSync(new URL('../../../apps/page/', import.meta.url)).filter((name) => name.endsWith('.cpp')).map((name) => `apps/page/${name}`),
             ...readdirSync(new URL('../../../src/platform/backends/web/', import.meta.url))
               .filter((name) => name.endsWith('.cpp')).map((name) => `src/platform/backends/web/${name}`)]
  .map(source).join('\n');
const singleFile = source('apps/page/single_file.mjs');

// The names in the table's first column: "Module.NAME", "Module._scatter2d_NAME",
// "window.NAME", each without its arguments.
const table = [...bridge.matchAll(/^\/\/ \| ((?:Module|window)\.[\w$]+)/gm)].map((match) => match[1]);
// The comment above the code: the table and what it says of the backend's own names.
const header = bridge.slice(0, bridge.indexOf('\nconst '));

describe('the bridge', () => {
  test('is the only script of the page that names the module or the window\'s globals', () => {
    assert.ok(scripts.includes('bridge.js') && scripts.length > 5, scripts.join());
    const offending = [];
    for (const name of scripts.filter((each) => each !== 'bridge.js')) {
      const code = squeeze(source(`apps/page/${name}`), 'module');
      for (const word of code.match(/\bModule\b|\bwindow\.scatter2d\w*|_scatter2d_\w*|\bglobalThis\b/g) || []) {
        offending.push(`${name}: ${word}`);
      }
    }
    assert.deepEqual(offending, []);
  });

  test('names in its table every name it uses', () => {
    assert.ok(table.length > 20, table.join());
    // What its code names: Module.NAME and window.NAME, the keys of the objects it puts on
    // Module (Object.assign(Module, {...})), and the module's functions it calls by
    // call('NAME').
    const used = new Set();
    (function walk(node) {
      if (!node || typeof node.type !== 'string') return;
      if (node.type === 'MemberExpression' && ['Module', 'window'].includes(node.object.name) && !node.computed) {
        used.add(`${node.object.name}.${node.property.name}`);
      }
      if (node.type === 'CallExpression' && node.callee.type === 'MemberExpression' &&
          node.callee.property.name === 'assign' && node.arguments[0]?.name === 'Module') {
        for (const property of node.arguments[1].properties) used.add(`Module.${property.key.name}`);
      }
      if (node.type === 'CallExpression' && node.callee.name === 'call') {
        used.add(`Module._scatter2d_${node.arguments[0].value}`);
      }
      for (const value of Object.values(node)) {
        if (Array.isArray(value)) value.forEach(walk);
        else if (value && typeof value === 'object') walk(value);
      }
    })(acorn.parse(bridge, { ecmaVersion: 'latest', sourceType: 'module' }));
    const everyday = ['window.Module', 'window.addEventListener'];
    assert.deepEqual([...used].filter((name) => !table.includes(name) && !everyday.includes(name)).sort(), []);
    for (const hook of ['Module.onRuntimeInitialized', 'Module.onProgramEnd', 'Module.onDataKept', 'Module.pageTakesKeys']) {
      assert.ok(used.has(hook), hook);
    }
  });

  test('names every name the module reads or calls on Module, and every function it exports', () => {
    const named = new Set([...header.matchAll(/\b(?:Module\.)?([\w$]+)/g)].map((match) => match[1]));
    const missing = [];
    for (const [, name] of cpp.matchAll(/\bModule\.([\w$]+)/g)) if (!named.has(name)) missing.push(`Module.${name}`);
    for (const [, name] of cpp.matchAll(/EMSCRIPTEN_KEEPALIVE \w+ (scatter2d_\w+)\(/g)) {
      if (!named.has(`_${name}`)) missing.push(`Module._${name}`);
    }
    for (const [, owner, name] of singleFile.matchAll(/\b(window\.Module|window)\.([\w$]+)/g)) {
      if (!named.has(name) && name !== 'Module') missing.push(`${owner === 'window' ? 'window' : 'Module'}.${name}`);
    }
    assert.deepEqual([...new Set(missing)], []);
  });

  test('names in its table nothing that neither side uses', () => {
    const words = new Set([...(bridgeCode + cpp + singleFile).matchAll(/[\w$]+/g)].map((match) => match[0]));
    const exported = new Set([...cpp.matchAll(/EMSCRIPTEN_KEEPALIVE \w+ (scatter2d_\w+)\(/g)].map((match) => `_${match[1]}`));
    const unused = table.map((name) => name.split('.')[1])
      .filter((name) => (name.startsWith('_scatter2d_') ? !exported.has(name) : !words.has(name)));
    assert.deepEqual(unused, []);
  });
});
