// Makes the page's static folder from the built program: the scripts and styles named by their content and
// so referenced from index.html (a returning visitor's cache can never pair an old page with a new program),
// the manifest and its icons, the face's licence readable whatever charset a server claims, and last the
// service worker that precaches every file of the folder (workbox-build, its runtime inlined).
//   node make-site.mjs --out SITE --program teperino.js --data teperino.data --licence FILE --icons DIR PAGE_FILE...
// PAGE_FILE: index.html, manifest.webmanifest and any script or style of the page's own.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { parseArgs } from 'node:util';

import { writeServiceWorker } from './service-worker.mjs';

const { values: options, positionals: pageFiles } = parseArgs({
  allowPositionals: true,
  options: {
    out: { type: 'string' }, program: { type: 'string' }, data: { type: 'string' }, licence: { type: 'string' },
    icons: { type: 'string' },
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

// The program carries the wasm and the game's files in itself: one file, so never a mix of two builds. The
// packed files go in as base64, handed to emscripten's loader through its getPreloadedPackage hook.
const data = fs.readFileSync(options.data).toString('base64');
const program = Buffer.from(`Module.getPreloadedPackage = () => {
  const text = atob(${JSON.stringify(data)});
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return bytes.buffer;
};
${fs.readFileSync(options.program, 'utf8')}`);
const programName = addRenamed(path.basename(options.program), program);
index = index.replace(/(<meta name="teperino-program" content=")[^"]*(" data-bytes=")\d*(")/,
  (_, head, middle, tail) => `${head}${programName}${middle}${program.length}${tail}`);
for (const [name, target] of renamed) {
  index = index.replaceAll(`"${name}"`, `"${target}"`);
}
if (!index.includes(`"${programName}"`)) throw new Error('make-site: index.html does not name the program');
fs.writeFileSync(path.join(site, 'index.html'), index);

for (const icon of fs.readdirSync(options.icons)) {
  fs.copyFileSync(path.join(options.icons, icon), path.join(site, icon));
}

// A byte order mark makes browsers read UTF-8 even from servers that send text/plain without a charset.
const licence = fs.readFileSync(options.licence);
fs.writeFileSync(path.join(site, 'IPA_Font_License.txt'), Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), licence]));

const { count, size } = await writeServiceWorker(site);
console.log(`make-site: ${count} files precached, ${size} bytes, program ${programName}`);
