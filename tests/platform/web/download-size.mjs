// What a first visit downloads, gzip -9, file by file and in all; fails above the budget (bytes). The
// service worker precaches every file of the folder, so every file counts, whatever its name.
//   node download-size.mjs SITE BUDGET
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const [site, budget] = process.argv.slice(2);
const fetched = fs.readdirSync(site, { recursive: true }).filter((file) => fs.statSync(path.join(site, file)).isFile()).sort();
let total = 0;
for (const name of fetched) {
  const data = fs.readFileSync(path.join(site, name));
  const packed = zlib.gzipSync(data, { level: 9 }).length;
  total += packed;
  console.log(`${name.padEnd(28)} ${String(data.length).padStart(9)} B  gzip ${String(packed).padStart(8)} B`);
}
console.log(`all${' '.repeat(25)} gzip ${total} B (budget ${budget} B)`);
if (total > Number(budget)) {
  console.error(`the page downloads ${total} B gzip-compressed, over its budget of ${budget} B`);
  process.exit(1);
}
