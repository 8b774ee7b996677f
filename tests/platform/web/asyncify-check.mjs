// The page's program waits by unwinding its stack to the browser and winding it back (asyncify), and only
// the functions that platform/web/asyncify-only.txt names are made able to. A function left out that calls
// one of them, or calls a wait itself, breaks the first wait it is under, and only a browser shows that, as
// a crash. This reads the linked program (binaryen's wasm-dis, names from the link's symbol map) and fails
// naming every caller of a listed function or of a wait that is not on the list itself, every name on the
// list that no function has, and a program with no wait at all (then the check would be reading the wrong
// program). Calls through a pointer (the window's, std::function's) are not followed: the list names both
// ends.
// Nothing here depends on one emscripten's own names: the list decides what is instrumented (as
// ASYNCIFY_ONLY makes it), the waits are emscripten_sleep (its documented API) and the program's own awaits,
// named in its sources (EM_ASYNC_JS), and wasm-dis's labels are read only as labels, the functions counted
// in the order the module holds them (its imports first), as the symbol map counts them.
// Usage: node asyncify-check.mjs WASM SYMBOL-MAP LIST SOURCE-DIR
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

const [wasmPath, symbolsPath, listPath, sourceDir] = process.argv.slice(2);
if (!sourceDir) {
  console.error('usage: node asyncify-check.mjs WASM SYMBOL-MAP LIST SOURCE-DIR');
  process.exit(2);
}

// The map's names escape what a wasm name may not hold (\28 for "(" and so on).
const unescape = (name) => name.replace(/\\([0-9a-f]{2})/g, (_, hex) => String.fromCharCode(parseInt(hex, 16)));
const names = new Map();
for (const line of fs.readFileSync(symbolsPath, 'utf8').split('\n')) {
  const colon = line.indexOf(':');
  if (colon > 0) names.set(Number(line.slice(0, colon)), unescape(line.slice(colon + 1)));
}

// Every function in the module's order: the imported ones, then the program's own, each with its label and
// what it calls directly.
const text = execFileSync('wasm-dis', [wasmPath], { maxBuffer: 1 << 30 }).toString();
const labels = new Map();  // label -> index
const imported = [...text.matchAll(/^ \(import "[^"]*" "[^"]*" \(func \$([^\s)]+)/gm)].map((match) => match[1]);
imported.forEach((label, index) => labels.set(label, index));
const calls = new Map();  // index -> indices it calls (labels until all are known)
for (const chunk of text.split(/^ \(func \$/m).slice(1)) {
  const label = chunk.slice(0, chunk.search(/[\s)]/));
  const index = imported.length + calls.size;
  labels.set(label, index);
  calls.set(index, [...chunk.matchAll(/\(call \$([^\s)]+)/g)].map((match) => match[1]));
}
for (const [index, callees] of calls) {
  calls.set(index, new Set(callees.map((label) => {
    if (!labels.has(label)) throw new Error(`asyncify-check: ${names.get(index)} calls ${label}, which the module has not`);
    return labels.get(label);
  })));
}
const nameOf = (index) => names.get(index) ?? `function ${index}`;

// The waits: emscripten_sleep, and each of the program's own awaits, imported under a name that ends in its own.
const awaits = [];
for (const file of fs.readdirSync(sourceDir).filter((name) => /\.(cpp|h)$/.test(name))) {
  const source = fs.readFileSync(path.join(sourceDir, file), 'utf8');
  for (const match of source.matchAll(/\bEM_ASYNC_JS\(\s*[^,]+,\s*(\w+)\s*,/g)) awaits.push(match[1]);
}
const isWait = (name) => name === 'emscripten_sleep' || awaits.some((own) => name === own || name.endsWith(`__${own}`));
const waitImports = new Set(imported.map((_, index) => index).filter((index) => isWait(nameOf(index))));

// The list, as emscripten reads it: one name a line, * for anything.
const pattern = (entry) => new RegExp(`^${entry.replace(/[.+?^${}()|[\]\\]/g, '\\$&').replace(/\*/g, '.*')}$`);
const entries = fs.readFileSync(listPath, 'utf8').split('\n').map((line) => line.trim()).filter(Boolean);
const listed = new Set([...calls.keys()].filter((index) => entries.some((entry) => pattern(entry).test(nameOf(index)))));

const problems = [];
for (const own of awaits) {
  if (![...waitImports].some((index) => nameOf(index).endsWith(own))) problems.push(`the program imports no ${own}, which its sources await`);
}
if (waitImports.size === 0) problems.push('the program has no wait at all');
for (const [index, callees] of calls) {
  if (listed.has(index)) continue;
  for (const callee of callees) {
    if (listed.has(callee) || waitImports.has(callee)) {
      problems.push(`${nameOf(index)} calls ${nameOf(callee)}, which may wait, and is not on the list`);
    }
  }
}
const all = [...calls.keys()].map(nameOf);
for (const entry of entries) {
  if (!all.some((name) => pattern(entry).test(name))) problems.push(`the list names ${entry}, which the program has not`);
}

for (const index of [...waitImports]) console.log(`waits: ${nameOf(index)}`);
for (const name of [...listed].map(nameOf).sort()) console.log(`may wait: ${name}`);
if (problems.length > 0) {
  for (const problem of problems) console.log(`FAIL: ${problem}`);
  process.exit(1);
}
console.log(`ok: ${listed.size} functions may wait, and every direct caller of one, or of a wait, is one of them`);
