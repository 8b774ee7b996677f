// Makes the page's static folder from the built program: the program's script, wasm and packed files, and
// the page's own scripts and styles, each named by its content and so referenced from index.html (a
// returning visitor's cache can never pair an old page with a new program, nor an old wasm with a new
// script); the wasm and packed files as scripts in parts, and the script that runs them, for a page that may
// not fetch (a file, a sandboxed frame); the manifest and its icons,
// the face's licence readable whatever charset a server claims, and last the service worker that precaches
// every file a served page loads (workbox-build, its runtime inlined).
//   node make-site.mjs --out SITE --program teperino.js --wasm teperino.wasm --data teperino.data
//     --licence FILE --icons DIR PAGE_FILE...
// PAGE_FILE: index.html, manifest.webmanifest and any script or style of the page's own.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { parseArgs } from 'node:util';

import { writeServiceWorker } from './service-worker.mjs';

const { values: options, positionals: pageFiles } = parseArgs({
  allowPositionals: true,
  options: {
    out: { type: 'string' }, program: { type: 'string' }, wasm: { type: 'string' }, data: { type: 'string' },
    licence: { type: 'string' }, icons: { type: 'string' },
  },
});
const site = path.resolve(options.out);

const contentHash = (data) => crypto.createHash('sha256').update(data).digest('hex').slice(0, 12);
const hashedName = (name, data) => {
  const { name: stem, ext } = path.parse(name);
  return `${stem}.${contentHash(data)}${ext}`;
};

// A folder made afresh, so no file of an older build lingers to be precached.
fs.rmSync(site, { recursive: true, force: true });
fs.mkdirSync(site, { recursive: true });

let index = null;
const renamed = new Map();
const addRenamed = (name, data) => {
  const target = hashedName(name, data);
  fs.writeFileSync(path.join(site, target), data);
  renamed.set(name, target);
  return target;
};
for (const file of pageFiles) {
  const name = path.basename(file);
  const data = fs.readFileSync(file);
  if (name === 'index.html') index = data.toString('utf8');
  else if (/\.(js|css)$/.test(name)) addRenamed(name, data);
  else fs.writeFileSync(path.join(site, name), data);
}
if (index === null) throw new Error('make-site: no index.html among the page files');

// Served, the page fetches the three files by the names and sizes it is given here, to show them arriving
// and to compile the wasm while it arrives. A page that may not fetch (from a file, in a sandboxed frame: an
// opaque origin) may still load scripts: it loads the wasm and the packed files as base64 in parts, each a
// script of its own so that its bar counts them arriving, and then one script that puts them together,
// hands them to emscripten's loader (wasmBinary, getPreloadedPackage) and runs the program's script.
// The packer stamps each link with a random id (for a cache this page does not use): the data's own hash
// in its place keeps an unchanged build's names unchanged, so that returning visitors fetch nothing anew.
const data = fs.readFileSync(options.data);
const glue = fs.readFileSync(options.program, 'utf8')
  .replace(/"package_uuid":"[0-9a-f-]+"/, `"package_uuid":"${contentHash(data)}"`);
const wasm = fs.readFileSync(options.wasm);
const carried = Buffer.concat([wasm, data]);
const kPartBytes = 64 * 1024;  // of the carried bytes in each part: a tenth of them or less
const partCount = Math.ceil(carried.length / kPartBytes);
const parts = Array.from({ length: partCount }, (_, index) => Buffer.from(
  `(self.teperinoParts = self.teperinoParts || [])[${index}] = ` +
  `"${carried.subarray(index * kPartBytes, (index + 1) * kPartBytes).toString('base64')}";\n`));
const fileProgram = Buffer.from(`(() => {
  const parts = self.teperinoParts || [];
  delete self.teperinoParts;
  const bytes = new Uint8Array(${carried.length});
  let at = 0;
  for (let index = 0; index < ${partCount}; ++index) {
    if (typeof parts[index] !== "string") throw new Error("teperino-file: part " + index + " of ${partCount} did not arrive");
    const text = atob(parts[index]);
    for (let i = 0; i < text.length; ++i) bytes[at++] = text.charCodeAt(i);
  }
  Module.wasmBinary = bytes.buffer.slice(0, ${wasm.length});
  const data = bytes.buffer.slice(${wasm.length});
  Module.getPreloadedPackage = () => data;
})();
${glue}`);
// The SHA-384 the worker checks each file against; the page checks the files it hands the worker with it.
const integrity = (bytes) => `sha384-${crypto.createHash('sha384').update(bytes).digest('base64')}`;
const programFile = (kind, name, bytes) => ({
  kind, name: addRenamed(name, bytes), bytes: bytes.length, integrity: integrity(bytes),
});
const files = [
  programFile('program', path.basename(options.program), Buffer.from(glue)),
  programFile('wasm', path.basename(options.wasm), wasm),
  programFile('data', path.basename(options.data), data),
  ...parts.map((part) => programFile('file-part', 'teperino-file-part.js', part)),
  programFile('file-program', 'teperino-file.js', fileProgram),
];
const named = files.map(({ kind, name, bytes, integrity: sum }) =>
  `<meta name="teperino-${kind}" content="${name}" data-bytes="${bytes}" data-integrity="${sum}">`).join('\n');
if (!index.includes('<meta name="teperino-program">')) throw new Error('make-site: index.html has no place for the program');
index = index.replace('<meta name="teperino-program">', named);
for (const [name, target] of renamed) {
  index = index.replaceAll(`"${name}"`, `"${target}"`);
}
fs.writeFileSync(path.join(site, 'index.html'), index);

for (const icon of fs.readdirSync(options.icons)) {
  fs.copyFileSync(path.join(options.icons, icon), path.join(site, icon));
}

// A byte order mark makes browsers read UTF-8 even from servers that send text/plain without a charset.
const licence = fs.readFileSync(options.licence);
fs.writeFileSync(path.join(site, 'IPA_Font_License.txt'), Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), licence]));

const fileOnly = files.find((file) => file.kind === 'file-program').name;
const { count, size } = await writeServiceWorker(site);
console.log(`make-site: ${count} files precached, ${size} bytes; ${fileOnly} and ${partCount} parts for a page that may not fetch`);
