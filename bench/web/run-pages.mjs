// Runs bench.html in headless Chromium and Firefox ESR (Debian's, through puppeteer-core; never a downloaded
// browser), measures the game's page in Chromium (what it downloads, how soon the title shows), and prints
// the table beside the native figure. Figures only: nothing here fails on a budget.
// Usage: node run-pages.mjs --bench-site DIR --game-site DIR --native-bench PROGRAM --native-frame HASH
import fs from 'node:fs';
import { execFileSync } from 'node:child_process';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

import { median } from './median.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
// The browser tests' pinned driver; tools/web-bench installs it there with npm ci.
const { launch: launchBrowser, serveFolder } = await import(path.join(root, 'tests/platform/web/harness.mjs'));
const { precachedOf } = await import(path.join(root, 'tests/platform/web/site-files.mjs'));

const kBudget = 1.05;
const kBenchTimeoutMs = 180000;
const kTitleTimeoutMs = 60000;
const kLoads = 3;
const kBenchLoads = 3;
const kTitleFrame = 2;  // the first frame is the window's blank

function parseArgs(argv) {
  const args = {};
  for (let i = 0; i < argv.length; i += 2) args[argv[i].replace(/^--/, '')] = argv[i + 1];
  for (const name of ['bench-site', 'game-site', 'native-bench', 'native-frame']) {
    if (args[name] === undefined) throw new Error(`run-pages: --${name} is missing`);
  }
  return args;
}

// Cross-origin isolated pages get a clock of fine resolution in both browsers.
const kIsolated = { 'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp' };
const serve = (folder, isolated) => serveFolder(folder, isolated ? kIsolated : {});
const launch = (which) => launchBrowser(which === 'Chromium' ? 'chromium' : 'firefox');

// Over WebDriver BiDi the animation-frame polling never fires, so every wait polls on an interval.
function waitFor(page, predicate, timeout) {
  return page.waitForFunction(predicate, { polling: 100, timeout });
}

async function runBench(which, benchUrl) {
  const browser = await launch(which);
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(String(error)));
    await page.goto(`${benchUrl}bench.html`);
    try {
      await waitFor(page, () => window.Module?.benchResult !== undefined, kBenchTimeoutMs);
    } catch (error) {
      throw new Error(`${which}: the bench gave no figure (${errors.join('; ') || error.message})`);
    }
    const result = await page.evaluate(() => ({ ...window.Module.benchResult, isolated: window.crossOriginIsolated }));
    return { ...result, version: await browser.version() };
  } finally {
    await browser.close();
  }
}

// The moment the page presents its title frame, on the page's own clock (zero at the navigation's start):
// Module.frames is counted by the page's program, so its setter is watched from before the page runs.
function watchTitleFrame(titleFrame) {
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (value) => {
      if (value === module) return;
      module = value;
      let frames = value.frames;
      Object.defineProperty(value, 'frames', {
        configurable: true,
        enumerable: true,
        get: () => frames,
        set: (count) => {
          frames = count;
          if (count >= titleFrame && window.titleFrameMs === undefined) window.titleFrameMs = performance.now();
        },
      });
    },
  });
}

// Each first visit in a fresh context of its own (no cache, no worker); a second visit in the same context
// once its service worker is ready, the page then coming from the worker's cache. The download is every file
// the worker precaches, and the worker: it fetches them all on the first visit.
async function measureGamePage(gameUrl, gameSite) {
  const browser = await launch('Chromium');
  try {
    const loadMs = [];
    const secondMs = [];
    const titleMs = async (context) => {
      const page = await context.newPage();
      await page.evaluateOnNewDocument(watchTitleFrame, kTitleFrame);
      await page.goto(gameUrl);
      await waitFor(page, () => window.titleFrameMs !== undefined, kTitleTimeoutMs);
      const ms = await page.evaluate(() => window.titleFrameMs);
      return { page, ms };
    };
    for (let load = 0; load < kLoads; ++load) {
      const context = await browser.createBrowserContext();
      const first = await titleMs(context);
      loadMs.push(first.ms);
      await first.page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
      await first.page.close();
      const second = await titleMs(context);
      secondMs.push(second.ms);
      await context.close();
    }
    const files = [...precachedOf(gameSite).map((entry) => entry.url), 'sw.js'].sort().map((name) => {
      const bytes = fs.readFileSync(path.join(gameSite, name));
      return { name, bytes: bytes.length, gzipped: zlib.gzipSync(bytes, { level: 9 }).length };
    });
    return { files, loadMs, secondMs };
  } finally {
    await browser.close();
  }
}


// A browser's starts of the bench page: the median start's median run, the best run of all.
function browserFigures(results) {
  const hashes = [...new Set(results.map((result) => result.hash))];
  return {
    medianUs: median(results.map((result) => result.medianUs)), bestUs: Math.min(...results.map((result) => result.bestUs)),
    loadMedians: results.map((result) => result.medianUs), runs: results[0].runs, framesPerRun: results[0].framesPerRun,
    isolated: results.every((result) => result.isolated), hash: hashes.join(' and '), version: results[0].version,
  };
}

// The native bench's busy frame, as many runs as the page makes, each about as long; from its own folder,
// where the game's pictures are.
function runNativeBench(program) {
  const where = path.resolve(program);
  const output = execFileSync(where, ['--benchmark_filter=^BM_GamePlayFrame$', '--benchmark_repetitions=15',
    '--benchmark_min_time=0.2', '--benchmark_format=json'], { cwd: path.dirname(where), stdio: ['ignore', 'pipe', 'ignore'] });
  return JSON.parse(output);
}

// Google Benchmark's repetitions of BM_GamePlayFrame, as the page's runs are: the median session's median
// and the best wall time, as for the browsers' starts.
function nativeFigures(reports) {
  const sessions = reports.map((report) => {
    const runs = report.benchmarks.filter((b) => b.run_name === 'BM_GamePlayFrame' && b.run_type === 'iteration');
    if (runs.length === 0 || runs.some((b) => b.time_unit !== 'ns')) throw new Error('run-pages: no native runs in ns');
    return runs;
  });
  const runs = sessions.flat();
  const sessionMedians = sessions.map((session) => median(session.map((b) => b.real_time / 1000)));
  return {
    medianUs: median(sessionMedians), bestUs: Math.min(...runs.map((b) => b.real_time / 1000)),
    cpuUs: median(runs.map((b) => b.cpu_time / 1000)), runs: sessions[0].length, frames: runs[0].iterations, sessionMedians,
  };
}
const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;

async function main() {
  const args = parseArgs(process.argv.slice(2));
  const nativeHash = args['native-frame'].trim();

  const loadBefore = os.loadavg()[0].toFixed(2);
  const benchSite = path.resolve(args['bench-site']);
  const gameSite = path.resolve(args['game-site']);
  const benchServer = await serve(benchSite, true);
  const gameServer = await serve(gameSite, false);
  try {
    // Native, then each browser, in rounds, and native once more, so that every figure spans the same
    // stretch of a shared machine's load. A process's frame time moves by a tenth from one start to the next
    // (where its pictures and frame fall in memory), in the browsers as natively: each figure is the median
    // of several starts.
    const nativeReports = [runNativeBench(args['native-bench'])];
    const loads = { Chromium: [], Firefox: [] };
    for (let round = 0; round < kBenchLoads; ++round) {
      for (const which of Object.keys(loads)) loads[which].push(await runBench(which, benchServer.url));
      nativeReports.push(runNativeBench(args['native-bench']));
    }
    const browsers = Object.fromEntries(Object.entries(loads).map(([which, results]) => [which, browserFigures(results)]));
    const native = nativeFigures(nativeReports);
    const game = await measureGamePage(gameServer.url, gameSite);

    const cell = (text, width) => String(text).padStart(width);
    const { Chromium: c, Firefox: f } = browsers;
    const row = (label, key) => {
      const ratio = (figures) => `${(figures[key] / native[key]).toFixed(2)}x`;
      return `${label.padEnd(11)}${cell(native[key].toFixed(1), 9)}${cell(c[key].toFixed(1), 10)}${cell(ratio(c), 8)}` +
        `${cell(f[key].toFixed(1), 10)}${cell(ratio(f), 8)}`;
    };
    console.log(`the game's busy play frame (BM_GamePlayFrame), µs a frame; goal: wasm at most ${kBudget}x native`);
    console.log(`${''.padEnd(11)}${cell('native', 9)}${cell('Chromium', 10)}${cell('ratio', 8)}${cell('Firefox', 10)}` +
      `${cell('ratio', 8)}`);
    console.log(row('median run', 'medianUs'));
    console.log(row('best run', 'bestUs'));
    const medians = (figures) => figures.map((us) => us.toFixed(1)).join(', ');
    console.log(`native: ${native.sessionMedians.length} starts of ${native.runs} runs of about ${native.frames} frames, ` +
      `wall time (CPU ${native.cpuUs.toFixed(1)} µs), medians ${medians(native.sessionMedians)}; ` +
      `load average ${loadBefore} before, ${os.loadavg()[0].toFixed(2)} after`);
    for (const [which, result] of Object.entries(browsers)) {
      const same = result.hash === nativeHash;
      console.log(`${which} ${result.version}: ${kBenchLoads} starts of ${result.runs} runs of ${result.framesPerRun} ` +
        `frames, medians ${medians(result.loadMedians)}, ` +
        `clock ${result.isolated ? 'isolated (fine)' : 'NOT isolated (coarse)'}, ` +
        `frame ${result.hash} ${same ? 'equals' : 'DIFFERS FROM'} native ${nativeHash}`);
    }
    const total = game.files.reduce((sum, file) => sum + file.gzipped, 0);
    console.log(`game page download (gzip -9): ${kib(total)} = ` +
      game.files.map((file) => `${file.name} ${kib(file.gzipped)}`).join(' + '));
    console.log(`game page load to title frame (Chromium, median of ${kLoads}): first visit ` +
      `${median(game.loadMs).toFixed(0)} ms (${game.loadMs.map((ms) => ms.toFixed(0)).join(', ')}), second visit from ` +
      `the service worker ${median(game.secondMs).toFixed(0)} ms (${game.secondMs.map((ms) => ms.toFixed(0)).join(', ')})`);
  } finally {
    benchServer.close();
    gameServer.close();
  }
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
