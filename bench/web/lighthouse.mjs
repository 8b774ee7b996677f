// Lighthouse's performance audit of the game's page, as its defaults run it (a phone, simulated throttling),
// in Debian's Chromium, the site served gzip -9 as a host would: a few first visits, each in a fresh
// profile, and their median with the spread. Figures only: nothing here fails on a score.
// Usage: node lighthouse.mjs SITE-DIR [RUNS]
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';

const [siteArg, runsArg = '5'] = process.argv.slice(2);
if (!siteArg) {
  console.error('usage: node lighthouse.mjs SITE-DIR [RUNS]');
  process.exit(2);
}
const site = path.resolve(siteArg);
const runs = Number(runsArg);
const kTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json', '.txt': 'text/plain',
};

function serveGzipped(folder) {
  const server = http.createServer((request, response) => {
    const wanted = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(folder, path.normalize(wanted.endsWith('/') ? `${wanted}index.html` : wanted));
    if (!file.startsWith(folder + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, {
        'Content-Type': kTypes[path.extname(file)] ?? 'application/octet-stream',
        'Content-Encoding': 'gzip',
      });
      response.end(zlib.gzipSync(data, { level: 9 }));
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const spread = (values, digits) => `${median(values).toFixed(digits)} (${values.map((v) => v.toFixed(digits)).join(', ')})`;

const server = await serveGzipped(site);
const url = `http://127.0.0.1:${server.address().port}/`;
const results = [];
let version = '';
try {
  for (let run = 0; run < runs; ++run) {
    const chrome = await chromeLauncher.launch({
      chromePath: '/usr/bin/chromium', chromeFlags: ['--headless=new', '--no-sandbox'],
    });
    try {
      const { lhr } = await lighthouse(url, { port: chrome.port, onlyCategories: ['performance'], logLevel: 'error' });
      version = lhr.lighthouseVersion;
      const audit = (id) => lhr.audits[id].numericValue;
      results.push({
        score: lhr.categories.performance.score, tbt: audit('total-blocking-time'), cls: audit('cumulative-layout-shift'),
        lcp: audit('largest-contentful-paint'), fcp: audit('first-contentful-paint'),
        longest: Math.max(0, ...(lhr.audits['long-tasks'].details?.items ?? []).map((task) => task.duration)),
      });
    } finally {
      await chrome.kill();
    }
  }
} finally {
  server.close();
}
const of = (key) => results.map((result) => result[key]);
console.log(`Lighthouse ${version} performance (phone, simulated throttling), median of ${runs}: ` +
  `score ${spread(of('score'), 2)}`);
console.log(`  total blocking time ${spread(of('tbt'), 0)} ms, layout shift ${spread(of('cls'), 3)}, ` +
  `largest paint ${spread(of('lcp'), 0)} ms, first paint ${spread(of('fcp'), 0)} ms, ` +
  `longest task (throttled) ${spread(of('longest'), 0)} ms`);
