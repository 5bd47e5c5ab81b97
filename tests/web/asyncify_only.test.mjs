// The list of the functions that ASYNCIFY instruments in the page (cmake/asyncify_only.mjs), on a
// small program that waits in the ways the page's programs do (fixtures/waits.cpp): the list
// holds every function on the way to a sleep, those reached through a pointer too, and nothing
// else; the program linked with it runs through its sleeps; the check fails, naming the
// function, on a program linked without one of them, which indeed breaks when it waits.
//
// usage: node --test asyncify_only.test.mjs   with SCATTER2D_EMXX (em++), SCATTER2D_WASM_DIS
//        (binaryen's wasm-dis), SCATTER2D_WORK_DIR and NODE_PATH as emscripten needs it
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const tool = join(here, '..', '..', 'cmake', 'asyncify_only.mjs');
const emxx = process.env.SCATTER2D_EMXX;
const work = process.env.SCATTER2D_WORK_DIR;
if (!emxx || !work || !process.env.SCATTER2D_WASM_DIS) throw new Error('SCATTER2D_EMXX, SCATTER2D_WASM_DIS, SCATTER2D_WORK_DIR');
mkdirSync(work, { recursive: true });
const at = (name) => join(work, name);

// The program linked as the page is: ASYNCIFY with the given list, the function names kept.
function link(name, only) {
  execFileSync(emxx, ['-O1', '-fexceptions', at('waits.o'), '--profiling-funcs', '-sASYNCIFY', `-sASYNCIFY_ONLY=${only}`,
                      '-o', at(`${name}.js`)], { stdio: ['ignore', 'ignore', 'pipe'] });
}
function listOf(neverWaits) {
  writeFileSync(at('never.txt'), neverWaits.join('\n') + '\n');
  execFileSync('/usr/bin/node', [tool, 'list', at('probe.wasm'), at('probe.js'), at('never.txt'), at('list.txt')]);
  return readFileSync(at('list.txt'), 'utf8').trim().split('\n');
}
const check = (name, ...options) =>
  spawnSync('/usr/bin/node', [tool, 'check', at(`${name}.wasm`), at(`${name}.js`), at('never.txt'), ...options], { encoding: 'utf8' });
const run = (name) => spawnSync('/usr/bin/node', ['--no-experimental-fetch', at(`${name}.js`)], { encoding: 'utf8', timeout: 60000 });
const whole = 'step 0\nstep 2\nstep 4\nstatus 7\n';

describe('the functions that ASYNCIFY instruments', () => {
  before(() => {
    // (-O2 objects as the page's; a link at -O1 keeps every function the fixture names)
    execFileSync(emxx, ['-O2', '-fexceptions', '-c', join(here, 'fixtures', 'waits.cpp'), '-o', at('waits.o')]);
    link('probe', '[main]');
  });

  test('are those on the way to a sleep, through the vtable, a hook, a descriptor and a try block', () => {
    const list = listOf([]);
    for (const name of ['Browser::Delay()', 'Delay()', 'Step(int)', 'EachStep(void (*)(int))', 'Run()',
                        'RunProgram(Program const&)', 'main']) {
      assert.ok(list.includes(name), `${name} is not in the list: ${list.join(', ')}`);
    }
    assert.ok(!list.includes('Twice(int)'), 'a function that never waits is listed');
    assert.ok(!list.some((name) => /printf|Browser::~Browser/.test(name)), `more than the waits: ${list.join(', ')}`);
  });

  test('linked with the list, the program runs through its sleeps; the check passes and --strip drops the names', () => {
    listOf([]);
    link('good', `@${at('list.txt')}`);
    const named = statSync(at('good.wasm')).size;
    const checked = check('good', '--strip');
    assert.equal(checked.status, 0, checked.stderr);
    assert.ok(statSync(at('good.wasm')).size < named, 'the names are still there');
    assert.ok(!readFileSync(at('good.wasm')).includes('RunProgram'), 'a function\'s name is still there');
    const ran = run('good');
    assert.equal(ran.stdout, whole, ran.stderr);
  });

  test('the check fails, naming it, when a function that calls a waiting hook is left out; so linked, the program breaks', () => {
    const list = listOf([]);
    writeFileSync(at('short.txt'), list.filter((name) => !name.startsWith('EachStep')).join('\n') + '\n');
    link('short', `@${at('short.txt')}`);
    const checked = check('short');
    assert.equal(checked.status, 1);
    assert.match(checked.stderr, /not instrumented by ASYNCIFY[^]*EachStep\(void \(\*\)\(int\)\)/);
    assert.doesNotMatch(checked.stderr, /Step\(int\)  \(calls/, 'names a function that is instrumented');
    assert.notEqual(run('short').stdout, whole);
  });

  test('a function named as never waiting is not looked through ("." for a space)', () => {
    const list = listOf(['EachStep(void.(*)(int))']);
    // Run reaches a sleep only through EachStep, RunProgram and main only through Run
    assert.deepEqual(list.filter((name) => !name.startsWith('dynCall_')).sort(), ['Browser::Delay()', 'Delay()', 'Step(int)']);
  });
});
