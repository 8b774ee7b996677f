// The page's folder as the build makes it: the program's files index.html names, what a served visit
// fetches, and ways to spoil a copy of it for the failure cases.
import fs from 'node:fs';
import path from 'node:path';

// The program's files and their sizes in bytes, as index.html names them: the script, the wasm and the
// packed files a served page fetches, and the one script a page opened from a file loads instead.
export function programOf(site) {
  const index = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  const files = {};
  for (const kind of ['program', 'wasm', 'data', 'file-program']) {
    const found = index.match(new RegExp(`<meta name="teperino-${kind}" content="([^"]+)" data-bytes="(\\d+)"[^>]*>`));
    if (!found) throw new Error(`index.html in ${site} names no ${kind}`);
    files[kind] = { name: found[1], bytes: Number(found[2]), file: path.join(site, found[1]) };
  }
  return files;
}

// The parts, in order, that carry the wasm and the packed files as scripts for a page that may not fetch.
export function filePartsOf(site) {
  const index = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  return [...index.matchAll(/<meta name="teperino-file-part" content="([^"]+)" data-bytes="(\d+)"[^>]*>/g)]
    .map(([, name, bytes]) => ({ name, bytes: Number(bytes), file: path.join(site, name) }));
}

// The service worker's precache list: every file a served visit fetches, with the worker itself.
export function precachedOf(site) {
  const worker = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
  return [...worker.matchAll(/\{url:"([^"]+)",revision:(null|"[0-9a-f]+")(?:,integrity:("[^"]+"))?\}/g)]
    .map(([, url, revision, integrity]) => ({ url, revision: JSON.parse(revision), integrity: integrity && JSON.parse(integrity) }));
}

// Zeroes the first bytes of one of the game's packed files in the served data file, found by the end of its
// path ("/x.png"): a file that is there but cannot be read. The data keeps its size.
export function spoilPackedFile(site, ending) {
  const { program, data } = programOf(site);
  const text = fs.readFileSync(program.file, 'utf8');
  // emscripten 3.1.6's packer quotes the keys of its file list, 3.1.69's does not.
  const entry = [...text.matchAll(/"?filename"?:\s*("[^"]+")\s*,\s*"?start"?:\s*(\d+)\s*,\s*"?end"?:\s*(\d+)/g)]
    .find((match) => JSON.parse(match[1]).endsWith(ending));
  if (!entry) throw new Error(`no packed file ends in ${ending}`);
  const bytes = fs.readFileSync(data.file);
  bytes.fill(0, Number(entry[2]), Number(entry[2]) + 16);
  fs.writeFileSync(data.file, bytes);
}
