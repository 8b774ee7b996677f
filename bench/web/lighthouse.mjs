// Lighthouse's performance audit of the game's page, as its defaults run it (a phone, simulated throttling),
// in Debian's Chromium, the site served gzip -9 as a host would: a few first visits, each in a fresh
// profile, and their median with the spread. Figures only: nothing here fails on a score.
// Usage: node lighthouse.mjs SITE-DIR [RUNS]
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';

import { median } from './median.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
// The browser tests' static server; tools/web-bench installs their driver, which it loads, first.
const { serveFolder } = await import(path.join(root, 'tests/platform/web/harness.mjs'));

const [siteArg, runsArg = '5'] = process.argv.slice(2);
if (!siteArg) {
  console.error('usage: node lighthouse.mjs SITE-DIR [RUNS]');
  process.exit(2);
}
const site = path.resolve(siteArg);
const runs = Number(runsArg);
const spread = (values, digits) => `${median(values).toFixed(digits)} (${values.map((v) => v.toFixed(digits)).join(', ')})`;

const server = await serveFolder(site, {}, { gzip: true });
const url = server.url;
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
  await server.close();
}
const of = (key) => results.map((result) => result[key]);
console.log(`Lighthouse ${version} performance (phone, simulated throttling), median of ${runs}: ` +
  `score ${spread(of('score'), 2)}`);
console.log(`  total blocking time ${spread(of('tbt'), 0)} ms, layout shift ${spread(of('cls'), 3)}, ` +
  `largest paint ${spread(of('lcp'), 0)} ms, first paint ${spread(of('fcp'), 0)} ms, ` +
  `longest task (throttled) ${spread(of('longest'), 0)} ms`);
