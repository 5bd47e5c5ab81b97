// Making the single file small (single_file.mjs): the same code in fewer bytes.
//   squeeze(TEXT, 'module' | 'script')  a script without its comments and needless spaces
//   shorten(TEXT, TERSER.js)            a script with its local names shortened (terser)
//   shortenModule(TEXT, TERSER)         a module's names shortened, its own and its functions'
//                                       alike, its comments and spaces gone (terser 5)
//   squeezeStyle(CSS)                   a style sheet without its needless spaces
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
function requireAcorn() {
  try {
    return require('acorn');
  } catch {
    return require('/usr/share/nodejs/acorn');  // Debian's node-acorn, which emscripten uses
  }
}
const acorn = requireAcorn();

// A script without its comments and the spaces between tokens that need none. The tokens are
// the parser's (so a regular expression is told from a division); between two tokens a line
// break stays a line break (no semicolon that the rules of JavaScript insert is lost) unless
// no semicolon can stand there or one stands already (after ; , { ( [ and ${, before } ) ] ,
// ; and .), and a space stays where the two would otherwise run together.
const t = acorn.tokTypes;
const OPENING = new Set([t.semi, t.comma, t.braceL, t.parenL, t.bracketL, t.dollarBraceL]);
const CLOSING = new Set([t.braceR, t.parenR, t.bracketR, t.comma, t.semi, t.dot]);
export function squeeze(text, sourceType) {
  const tokens = [];
  acorn.parse(text, { ecmaVersion: 'latest', sourceType, onToken: tokens });
  const word = /[\w$\u0080-\uffff]/;
  let out = '';
  let last = null;
  for (const token of tokens) {
    if (token.type === acorn.tokTypes.eof) break;
    const piece = text.slice(token.start, token.end);
    if (last !== null) {
      const gap = text.slice(last.end, token.start);
      const before = out[out.length - 1], after = piece[0];
      const needless = OPENING.has(last.type) || CLOSING.has(token.type);
      if (/[\n\r\u2028\u2029]/.test(gap) && !needless) out += '\n';
      else if (gap !== '' && (word.test(before) ? word.test(after) || (after === '.' && last.type === acorn.tokTypes.num)
                                                : ('+-/'.includes(before) && before === after) ||
                                                  (before === '<' && after === '!') || (before === '-' && after === '>')))
        out += ' ';
    }
    out += piece;
    last = token;
  }
  return out;
}

// The program's script with its local names shortened too (its top-level names, which the
// page and the WebAssembly use, stay).
export function shorten(text, terserPath) {
  const terser = require(terserPath);
  const tree = terser.AST_Node.from_mozilla_ast(acorn.parse(text, { ecmaVersion: 2021 }));
  tree.figure_out_scope({});
  tree.compute_char_frequency({});  // the order of the short names
  tree.mangle_names({});
  return tree.print_to_string({ beautify: false });
}

// The page's module script (its modules bundled into it) with every name of its own shortened:
// a module's top-level names are seen by nothing outside it. By Debian's node-terser (terser 5,
// at `terserPath`), which reads the newer syntax the page's scripts use (?. and ??); the
// program's script keeps to emscripten's copy above. The code is only renamed and respaced,
// never rewritten (no compression).
export async function shortenModule(text, terserPath) {
  const { minify } = require(terserPath);
  const { code } = await minify(text, { module: true, compress: false, mangle: true, format: { comments: false } });
  return code;
}

// The page's style without the spaces CSS does not need.
export function squeezeStyle(css) {
  return css.replace(/\/\*[\s\S]*?\*\//g, '').replace(/\s+/g, ' ').replace(/ ?([{};,>]) ?/g, '$1')
            .replace(/: /g, ':').replace(/;}/g, '}').trim();
}
