// What a first visit downloads, gzip -9, file by file and in all; fails above the budget (bytes). The
// service worker fetches every file it precaches on the first visit, so those count, and the worker.
//   node download-size.mjs SITE BUDGET
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { precachedOf } from './site-files.mjs';

const [site, budget] = process.argv.slice(2);
const fetched = [...precachedOf(site).map((entry) => entry.url), 'sw.js'].sort();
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
