// Every C++ file named on the command line is as the pinned clang-format (package.json: a WebAssembly
// build, so the verdict is one on every release) writes it with the tree's .clang-format.
// Usage: node format-check.mjs STYLE-FILE FILE...
import fs from 'node:fs';
import init, { format, version } from '@wasm-fmt/clang-format';

const [styleFile, ...files] = process.argv.slice(2);
await init();
const style = fs.readFileSync(styleFile, 'utf8');
let failed = 0;
for (const file of files) {
  const source = fs.readFileSync(file, 'utf8');
  const formatted = format(source, file, style);
  if (formatted === source) continue;
  const have = source.split('\n');
  const want = formatted.split('\n');
  let line = 0;
  while (line < have.length && have[line] === want[line]) ++line;
  console.log(`${file}:${line + 1}: not as clang-format writes it:\n  have: ${have[line] ?? ''}\n  want: ${want[line] ?? ''}`);
  ++failed;
}
if (failed > 0) {
  console.log(`FAIL: ${failed} of ${files.length} files; reformat them with clang-format ${version()}`);
  process.exit(1);
}
console.log(`ok: ${files.length} files as clang-format ${version()} writes them`);
