// The page's folder as the build makes it: the program index.html names, and ways to spoil a copy of it
// for the failure cases.
import fs from 'node:fs';
import path from 'node:path';

// The one script the page loads and its size in bytes, as index.html names them.
export function programOf(site) {
  const index = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  const found = index.match(/<meta name="teperino-program" content="([^"]+)" data-bytes="(\d+)">/);
  if (!found) throw new Error(`index.html in ${site} names no program`);
  return { name: found[1], bytes: Number(found[2]), file: path.join(site, found[1]) };
}

// Zeroes the first bytes of one of the game's packed files inside the program, found by the end of its path
// ("/x.png"): a file that is there but cannot be read. The program keeps its size.
export function spoilPackedFile(site, ending) {
  const { file } = programOf(site);
  const text = fs.readFileSync(file, 'utf8');
  const entry = [...text.matchAll(/"filename":\s*("[^"]+")\s*,\s*"start":\s*(\d+)\s*,\s*"end":\s*(\d+)/g)]
    .find((match) => JSON.parse(match[1]).endsWith(ending));
  if (!entry) throw new Error(`no packed file ends in ${ending}`);
  const packed = text.match(/atob\("([A-Za-z0-9+/=]+)"\)/);
  const data = Buffer.from(packed[1], 'base64');
  data.fill(0, Number(entry[2]), Number(entry[2]) + 16);
  fs.writeFileSync(file, text.replace(packed[1], data.toString('base64')));
}
