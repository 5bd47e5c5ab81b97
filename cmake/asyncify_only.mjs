// The functions of a WebAssembly program that ASYNCIFY must instrument: those that may be on the
// stack when the program sleeps. Only they are instrumented (-sASYNCIFY_ONLY), which keeps the
// rest of the program as small and fast as it is compiled, and the list is made from the program
// itself at every link, so that a new program's hooks are in it without anyone naming them.
//
//   node asyncify_only.mjs list  PROBE.wasm PROBE.js NEVER_WAITS.txt OUT.txt
//       PROBE: the program linked with the same objects and options, with its function names
//       (--profiling-funcs) and before the list; OUT: the list, one name a line, for
//       -sASYNCIFY_ONLY=@OUT.txt
//   node asyncify_only.mjs check PROGRAM.wasm PROGRAM.js NEVER_WAITS.txt [--strip]
//       PROGRAM: the program linked with the list, with its function names: fails, naming them,
//       if a function that may wait is not instrumented; --strip then writes the program
//       without its names (the page does not need them)
//
// A function may wait when it calls a sleeping import of the program's script (an EM_ASYNC_JS
// function, or one of emscripten's own, such as emscripten_sleep), or calls a function that may
// wait: directly, in a try block (invoke_*: the callee is the table entry it is given), or
// through a pointer. A call through a pointer whose target is a constant goes to that function
// only; any other may reach every function of the same type whose address the program takes (an
// entry of its table that its data or its code names: a vtable, a descriptor, a hook passed on),
// and the exported dynCall_* of the script's try blocks every entry of their type. The functions
// NEVER_WAITS.txt names (one pattern a line, '*' for any text, '.' for a space) are taken to
// never wait, and the search does not look through them: the arithmetic, the raster, the ends of
// the program and its slips, the run-time library's formatting and allocation, which would
// otherwise seem to wait through their calls through pointers of a common type.
import { execFileSync } from 'node:child_process';
import { readFileSync, renameSync, writeFileSync } from 'node:fs';

const [mode, wasmPath, scriptPath, neverWaitsPath, ...rest] = process.argv.slice(2);
const wasmDis = process.env.SCATTER2D_WASM_DIS || 'wasm-dis';
if (!['list', 'check'].includes(mode) || !neverWaitsPath || (mode === 'list' && rest.length !== 1)) {
  console.error('usage: node asyncify_only.mjs list PROBE.wasm PROBE.js NEVER_WAITS.txt OUT.txt\n' +
                '       node asyncify_only.mjs check PROGRAM.wasm PROGRAM.js NEVER_WAITS.txt [--strip]');
  process.exit(2);
}
const fail = (message) => {
  console.error(`asyncify_only.mjs: ${wasmPath}: ${message}`);
  process.exit(1);
};

// ---- the module, as binaryen prints it: nested lists of atoms
function parse(text) {
  const root = [];
  const stack = [root];
  for (let i = 0; i < text.length;) {
    const c = text[i];
    if (c === '(' && text[i + 1] === ';') {
      i = text.indexOf(';)', i) + 2;
    } else if (c === ';' && text[i + 1] === ';') {
      const end = text.indexOf('\n', i);
      i = end < 0 ? text.length : end;
    } else if (c === '(') {
      const node = [];
      stack[stack.length - 1].push(node);
      stack.push(node);
      ++i;
    } else if (c === ')') {
      stack.pop();
      ++i;
    } else if (c === ' ' || c === '\n' || c === '\t' || c === '\r') {
      ++i;
    } else if (c === '"') {
      let j = i + 1;
      while (text[j] !== '"') j += text[j] === '\\' ? 2 : 1;
      stack[stack.length - 1].push(text.slice(i, j + 1));
      i = j + 1;
    } else {
      let j = i;
      while (j < text.length && !' \n\t\r()'.includes(text[j])) ++j;
      stack[stack.length - 1].push(text.slice(i, j));
      i = j;
    }
  }
  return root[0];
}
const wat = execFileSync(wasmDis, [wasmPath], { encoding: 'utf8', maxBuffer: 1 << 30 });
const module = parse(wat);
if (!Array.isArray(module) || module[0] !== 'module') fail('not a module');
// binaryen's names: $ and \hh for each character that needs it
const nameOf = (id) => id.slice(1).replace(/\\([0-9a-fA-F]{2})/g, (_, hex) => String.fromCharCode(parseInt(hex, 16)));
const isNode = (node, head) => Array.isArray(node) && node[0] === head;

// A function type in emscripten's letters: the result, then the parameters (v: none).
const letters = { i32: 'i', i64: 'j', f32: 'f', f64: 'd' };
function signature(parts) {
  let params = '';
  let result = 'v';
  for (const part of parts) {
    if (isNode(part, 'param')) params += part.slice(1).filter((t) => !t.startsWith('$')).map((t) => letters[t]).join('');
    if (isNode(part, 'result')) result = part.slice(1).map((t) => letters[t]).join('');
  }
  return result + params;
}

const types = new Map();      // type id -> signature
const functions = new Map();  // name -> { signature, body } (body undefined: an import)
const table = [];             // index -> function name
const data = new Map();       // address -> byte of the data segments
for (const item of module.slice(1)) {
  if (isNode(item, 'type')) {
    types.set(item[1], signature(item[2].slice(1)));
  } else if (isNode(item, 'import') && isNode(item[3], 'func')) {
    functions.set(nameOf(item[3][1]), { signature: signature(item[3].slice(2)) });
  } else if (isNode(item, 'func')) {
    const parts = item.slice(2);
    const header = ['type', 'param', 'result', 'local', 'export'];
    const body = parts.findIndex((part) => !Array.isArray(part) || !header.includes(part[0]));
    functions.set(nameOf(item[1]), { signature: signature(parts), body: body < 0 ? [] : parts.slice(body) });
  } else if (isNode(item, 'elem')) {
    const offset = item.find((part) => isNode(part, 'i32.const'));
    if (!offset) fail('a table segment without a constant offset');
    let index = Number(offset[1]);
    for (const entry of item.slice(item.indexOf(offset) + 1)) {
      if (typeof entry === 'string' && entry.startsWith('$')) table[index++] = nameOf(entry);
      else if (entry !== 'func') fail(`a table entry that is not a function: ${entry}`);
    }
  } else if (isNode(item, 'data')) {
    const offset = item.find((part) => isNode(part, 'i32.const'));
    if (!offset) fail('a data segment without a constant offset');
    let address = Number(offset[1]);
    for (const piece of item.filter((part) => typeof part === 'string' && part.startsWith('"'))) {
      const text = piece.slice(1, -1);
      for (let i = 0; i < text.length; ++i) {
        if (text[i] !== '\\') {
          data.set(address++, text.charCodeAt(i));
        } else if (/^[0-9a-fA-F]{2}$/.test(text.slice(i + 1, i + 3))) {
          data.set(address++, parseInt(text.slice(i + 1, i + 3), 16));
          i += 2;
        } else {
          const escaped = { n: 10, t: 9, r: 13 }[text[i + 1]];
          data.set(address++, escaped ?? text.charCodeAt(i + 1));
          i += 1;
        }
      }
    }
  }
}
if (functions.size === 0) fail('no functions');

// ---- the calls of each function
const script = readFileSync(scriptPath, 'utf8');
const sleepingImports = new Set([
  ...[...script.matchAll(/function __asyncjs__(\w+)\(/g)].map((match) => match[1]),  // EM_ASYNC_JS
  'emscripten_sleep', 'emscripten_wget', 'emscripten_wget_data', 'emscripten_idb_load', 'emscripten_idb_store',
  'emscripten_idb_delete', 'emscripten_idb_exists', 'emscripten_idb_load_blob', 'emscripten_idb_store_blob',
  'SDL_Delay', 'emscripten_scan_registers', 'emscripten_lazy_load_code', 'emscripten_fiber_swap', '_emval_await',
  '_dlopen_js']);
// invoke_vii(index, a, b) calls the table's entry `index` with (a, b): a function of type "vii".
const invokeType = (name) => name.match(/^(?:legalfunc\$)?invoke_([vijfd]+)$/)?.[1] ?? null;
const constants = new Set();  // every i32 constant of the code that is not the target of a call
const calls = new Map();      // name -> { direct: Set of names, throughPointers: Set of signatures }
for (const [name, fn] of functions) {
  if (!fn.body) continue;
  const direct = new Set();
  const throughPointers = new Set();
  const target = (node, type) => {
    if (isNode(node, 'i32.const')) {
      const callee = table[Number(node[1])];
      if (callee) direct.add(callee);  // (an empty entry: a call that traps, left by the optimiser)
    } else {
      throughPointers.add(type);
      walk(node);
    }
  };
  const walk = (node) => {
    if (!Array.isArray(node)) return;
    const [head] = node;
    if (head === 'call' || head === 'return_call') {
      const callee = nameOf(node[1]);
      const type = invokeType(callee);
      if (type === null) {
        direct.add(callee);
        node.slice(2).forEach(walk);
      } else {
        target(node[2], type);
        node.slice(3).forEach(walk);
      }
    } else if (head === 'call_indirect' || head === 'return_call_indirect') {
      const type = types.get(node.find((part) => isNode(part, 'type'))?.[1]);
      if (!type) fail(`${name}: a call through a pointer of no known type`);
      node.slice(1, -1).forEach(walk);
      target(node[node.length - 1], type);
    } else if (head === 'i32.const') {
      constants.add(Number(node[1]));
    } else {
      node.forEach(walk);
    }
  };
  fn.body.forEach(walk);
  calls.set(name, { direct, throughPointers });
}

// The table entries whose address the program takes: named by an aligned word of its data, or
// by a constant of its code (a number that happens to be an entry's index counts too).
const named = new Set(constants);
for (const [address, byte] of data) {
  if (address % 4 !== 0) continue;
  const byteAt = (offset) => data.get(address + offset) ?? 0;
  const word = byte | byteAt(1) << 8 | byteAt(2) << 16 | byteAt(3) << 24;
  if (word > 0 && word < table.length) named.add(word);
}
const pointedAt = new Set(table.filter((entry, index) => entry && named.has(index)));
const everyEntry = new Set(table.filter(Boolean));

const patterns = readFileSync(neverWaitsPath, 'utf8').split('\n').map((line) => line.trim()).filter(Boolean);
const neverWaits = patterns.map((pattern) => {
  const text = pattern.replace(/[+?^${}()|[\]\\]/g, '\\$&').replace(/\./g, ' ').replace(/\*/g, '.*');
  return new RegExp(`^${text}$`);
});

// ---- the functions that may wait: until no more are found
const waits = new Map();  // name -> why (what it calls that may wait)
for (const [name, fn] of functions) if (!fn.body && sleepingImports.has(name)) waits.set(name, 'sleeps');
for (let found = true; found;) {
  found = false;
  const waitingTypes = { pointedAt: new Map(), any: new Map() };  // signature -> an entry that may wait
  for (const entry of everyEntry) {
    if (!waits.has(entry)) continue;
    const type = functions.get(entry).signature;
    waitingTypes.any.set(type, entry);
    if (pointedAt.has(entry)) waitingTypes.pointedAt.set(type, entry);
  }
  for (const [name, { direct, throughPointers }] of calls) {
    if (waits.has(name) || neverWaits.some((pattern) => pattern.test(name))) continue;
    let why = [...direct].find((callee) => waits.has(callee));
    const reachable = /^(legalstub\$)?dynCall_/.test(name) ? waitingTypes.any : waitingTypes.pointedAt;
    const type = why ? undefined : [...throughPointers].find((each) => reachable.has(each));
    if (type) why = `a pointer of type ${type}, such as ${reachable.get(type)}`;
    if (why) {
      waits.set(name, why);
      found = true;
    }
  }
}
const mayWait = [...waits.keys()].filter((name) => functions.get(name).body);

if (mode === 'list') {
  // emscripten reads '.' as ' ', '#' as '&' and '?' as ','; binaryen '*' as any text
  const lines = mayWait.map((name) => name.replace(/[.#?]/g, '*'));
  writeFileSync(rest[0] + '.tmp', lines.join('\n') + '\n');
  renameSync(rest[0] + '.tmp', rest[0]);
  if (process.env.SCATTER2D_ASYNCIFY_WHY) for (const name of mayWait) console.log(`${name}  <=  ${waits.get(name)}`);
  process.exit(0);
}

// ---- check: every function that may wait saves and restores its state (reads the state that
// asyncify_start_unwind sets)
const startUnwind = module.find((item) => isNode(item, 'func') && nameOf(item[1]) === 'asyncify_start_unwind');
if (!startUnwind) fail('not instrumented by ASYNCIFY (no asyncify_start_unwind)');
let state = null;
const findState = (node) => {
  if (!Array.isArray(node) || state) return;
  if (node[0] === 'global.set' && isNode(node[2], 'i32.const') && node[2][1] === '1') state = node[1];
  node.forEach(findState);
};
findState(startUnwind);
if (!state) fail('the state of ASYNCIFY not found in asyncify_start_unwind');
const reads = (node) => Array.isArray(node) && ((node[0] === 'global.get' && node[1] === state) || node.some(reads));
const missing = mayWait.filter((name) => !functions.get(name).body.some(reads));
if (missing.length > 0) {
  fail(`${missing.length} of the functions that may wait are not instrumented by ASYNCIFY; the page would ` +
       `stop when they wait:\n  ${missing.map((name) => `${name}  (calls ${waits.get(name)})`).join('\n  ')}`);
}
if (rest.includes('--strip')) {
  // The program without its custom section "name".
  const bytes = readFileSync(wasmPath);
  const kept = [bytes.subarray(0, 8)];
  for (let at = 8; at < bytes.length;) {
    const start = at;
    ++at;
    let size = 0;
    for (let shift = 0, byte = 0x80; byte & 0x80; shift += 7) {
      byte = bytes[at++];
      size += (byte & 0x7f) * 2 ** shift;
    }
    const end = at + size;
    let drop = false;
    if (bytes[start] === 0) {
      let length = 0;
      let p = at;
      for (let shift = 0, byte = 0x80; byte & 0x80; shift += 7) {
        byte = bytes[p++];
        length += (byte & 0x7f) * 2 ** shift;
      }
      drop = bytes.toString('utf8', p, p + length) === 'name';
    }
    if (!drop) kept.push(bytes.subarray(start, end));
    at = end;
  }
  writeFileSync(wasmPath + '.tmp', Buffer.concat(kept));
  renameSync(wasmPath + '.tmp', wasmPath);
}
