// The page's program waits by unwinding its stack to the browser and winding it back (asyncify), and only
// the functions that platform/web/asyncify-only.txt names are made able to. A function left out that calls
// one of them breaks the first wait it is under, and only a browser shows that, as a crash. This reads the
// linked program (binaryen's wasm-dis, names from the link's symbol map) and fails naming every caller of
// an instrumented function that is not instrumented itself, and every name on the list that no function has.
// Calls through a pointer (the window's, std::function's) are not followed: the list names both ends.
// Usage: node asyncify-check.mjs WASM SYMBOL-MAP LIST
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';

const [wasmPath, symbolsPath, listPath] = process.argv.slice(2);
if (!listPath) {
  console.error('usage: node asyncify-check.mjs WASM SYMBOL-MAP LIST');
  process.exit(2);
}

// The map's names escape what a wasm name may not hold (\28 for "(" and so on).
const unescape = (name) => name.replace(/\\([0-9a-f]{2})/g, (_, hex) => String.fromCharCode(parseInt(hex, 16)));
const names = new Map();
for (const line of fs.readFileSync(symbolsPath, 'utf8').split('\n')) {
  const colon = line.indexOf(':');
  if (colon > 0) names.set(Number(line.slice(0, colon)), unescape(line.slice(colon + 1)));
}

// wasm-dis calls the imports $fimport$N and the program's own functions $N, counted after the imports.
const text = execFileSync('wasm-dis', [wasmPath], { maxBuffer: 1 << 30 }).toString();
const imports = (text.match(/^ \(import "[^"]*" "[^"]*" \(func /gm) || []).length;
// The imports that unwind: emscripten's sleep, and the program's own awaits (EM_ASYNC_JS), which its script
// (the symbol map's name without .symbols) defines as __asyncjs__ and their name.
const script = fs.readFileSync(symbolsPath.replace(/\.symbols$/, ''), 'utf8');
const waitImportNames = new Set(['emscripten_sleep', ...[...script.matchAll(/__asyncjs__(\w+)/g)].map((match) => match[1])]);
const waitImports = new Set();
for (let index = 0; index < imports; ++index) {
  if (waitImportNames.has(names.get(index))) waitImports.add(`fimport$${index}`);
}
const nameOf = (ref) => {
  const imported = /^fimport\$(\d+)$/.exec(ref);
  const index = imported ? Number(imported[1]) : imports + Number(ref);
  return names.get(index) ?? `function ${index}`;
};

// Each function's body: what it calls directly, and whether it touches the unwinding state, which the
// export that starts an unwind sets first.
const bodies = new Map();
for (const chunk of text.split(/^ \(func \$/m).slice(1)) {
  const ref = chunk.slice(0, chunk.search(/[\s)]/));
  bodies.set(ref, chunk);
}
const exported = (name) => {
  const found = new RegExp(`^ \\(export "[^"]*" \\(func \\$([^)]+)\\)\\)$`, 'gm');
  for (const match of text.matchAll(found)) if (nameOf(match[1]) === name) return match[1];
  throw new Error(`asyncify-check: the program exports no ${name}`);
};
const stateGlobal = /\(global\.set (\$global\$\d+)/.exec(bodies.get(exported('asyncify_start_unwind')))[1];
const instrumented = new Set();
const calls = new Map();
for (const [ref, body] of bodies) {
  if (body.includes(`(global.get ${stateGlobal})`)) instrumented.add(ref);
  calls.set(ref, new Set([...body.matchAll(/\(call \$([^\s)]+)/g)].map((match) => match[1])));
}
for (const name of ['asyncify_start_unwind', 'asyncify_stop_unwind', 'asyncify_start_rewind',
  'asyncify_stop_rewind', 'asyncify_get_state']) {
  try { instrumented.delete(exported(name)); } catch { /* not every version has each */ }
}

const problems = [];
const waits = new Set([...instrumented].map(nameOf));
for (const [ref, callees] of calls) {
  if (instrumented.has(ref)) continue;
  for (const callee of callees) {
    if (instrumented.has(callee) || waitImports.has(callee)) {
      problems.push(`${nameOf(ref)} calls ${nameOf(callee)}, which may wait, and is not on the list`);
    }
  }
}
// The list's own names, each a function of the program; * as emscripten reads it.
const pattern = (entry) => new RegExp(`^${entry.replace(/[.+?^${}()|[\]\\]/g, '\\$&').replace(/\*/g, '.*')}$`);
const all = [...names.values()];
for (const entry of fs.readFileSync(listPath, 'utf8').split('\n').map((line) => line.trim()).filter(Boolean)) {
  if (!all.some((name) => pattern(entry).test(name))) problems.push(`the list names ${entry}, which the program has not`);
}

for (const name of [...waits].sort()) console.log(`may wait: ${name}`);
if (problems.length > 0) {
  for (const problem of problems) console.log(`FAIL: ${problem}`);
  process.exit(1);
}
console.log(`ok: ${waits.size} functions may wait, and every direct caller of one is one of them`);
