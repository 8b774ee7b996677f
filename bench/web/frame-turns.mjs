// The busy play frame in headless Chromium and Firefox ESR (Debian's, through puppeteer-core; never a
// downloaded browser) against the native one, turn by turn: bench.html's program and the native
// teperino-bench-bursts stay up side by side and take turns of the same number of frames, and each page turn
// is held to the mean of the native turns either side of it. On a machine that shares its cores, one CPU
// runs a sixth slower than another and a CPU's speed moves within seconds, so tools/web-bench runs all of
// this on one CPU. Figures only: nothing here fails on a budget.
// Usage: node frame-turns.mjs --bench-site DIR --native-bursts PROGRAM --native-frame HASH
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';

import { median } from './median.mjs';
import { launch, serveFolder, waitFor } from './pages.mjs';

const kBudget = 1.05;
const kBenchTimeoutMs = 180000;
const kStarts = 3;  // of each browser, in rounds
const kTurns = 15;  // of the page in each start, each between two native turns

function parseArgs(argv) {
  const args = {};
  for (let i = 0; i < argv.length; i += 2) args[argv[i].replace(/^--/, '')] = argv[i + 1];
  for (const name of ['bench-site', 'native-bursts', 'native-frame']) {
    if (args[name] === undefined) throw new Error(`frame-turns: --${name} is missing`);
  }
  return args;
}

// The native bursts, one process for the whole run, from its own folder, where the game's pictures are:
// a line with a count of frames in, the µs a frame out.
function startNative(program) {
  const where = path.resolve(program);
  const child = spawn(where, [], { cwd: path.dirname(where), stdio: ['pipe', 'pipe', 'inherit'] });
  const waiting = [];
  readline.createInterface({ input: child.stdout }).on('line', (line) => waiting.shift()?.resolve(line));
  child.on('exit', (code) => {
    for (const answer of waiting.splice(0)) answer.reject(new Error(`frame-turns: ${where} stopped (${code})`));
  });
  const nextLine = () => new Promise((resolve, reject) => waiting.push({ resolve, reject }));
  const ready = nextLine();
  return {
    ready: async () => {
      const line = await ready;
      if (line !== 'ready') throw new Error(`frame-turns: ${where} said "${line}", not ready`);
    },
    turn: async (frames) => {
      const answer = nextLine();
      child.stdin.write(`${frames}\n`);
      return Number(await answer);
    },
    close: () => child.stdin.end(),
  };
}

// One start of the page: its own runs first (they warm its engine and size a turn at about 200 ms), then
// its turns with the native bench's.
async function runStart(which, benchUrl, native) {
  const browser = await launch(which);
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(String(error)));
    await page.goto(`${benchUrl}bench.html`);
    try {
      await waitFor(page, () => window.Module?.benchResult !== undefined, kBenchTimeoutMs);
    } catch (error) {
      throw new Error(`${which}: the bench gave no figure (${errors.join('; ') || error.message})`, { cause: error });
    }
    const result = await page.evaluate(() => ({ ...window.Module.benchResult, isolated: window.crossOriginIsolated }));
    const frames = result.framesPerRun;
    const nativeUs = [await native.turn(frames)];
    const pageUs = [];
    for (let turn = 0; turn < kTurns; ++turn) {
      pageUs.push(await page.evaluate((count) => window.Module._TimeFrames(count), frames));
      nativeUs.push(await native.turn(frames));
    }
    if (pageUs.some((us) => !(us > 0)) || nativeUs.some((us) => !(us > 0))) {
      throw new Error(`${which}: a turn gave no time (page ${pageUs.join(' ')}; native ${nativeUs.join(' ')})`);
    }
    const ratios = pageUs.map((us, i) => us / ((nativeUs[i] + nativeUs[i + 1]) / 2));
    return { hash: result.hash, isolated: result.isolated, frames, pageUs, nativeUs, ratios, version: await browser.version() };
  } finally {
    await browser.close();
  }
}

// What the machine lets this process run on: tools/web-bench gives it one CPU.
function allowedCpus() {
  const status = fs.readFileSync('/proc/self/status', 'utf8');
  return /^Cpus_allowed_list:\s*(.*)$/m.exec(status)?.[1] ?? 'unknown';
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  const nativeHash = args['native-frame'].trim();
  const loadBefore = os.loadavg()[0].toFixed(2);
  const server = await serveFolder(path.resolve(args['bench-site']), {
    // Cross-origin isolated pages get a clock of fine resolution in both browsers.
    'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp',
  });
  const native = startNative(args['native-bursts']);
  try {
    await native.ready();
    const starts = { Chromium: [], Firefox: [] };
    for (let round = 0; round < kStarts; ++round) {
      for (const which of Object.keys(starts)) starts[which].push(await runStart(which, server.url, native));
    }

    const all = (results, key) => results.flatMap((result) => result[key]);
    const nativeUs = Object.values(starts).flatMap((results) => all(results, 'nativeUs'));
    const cell = (text, width) => String(text).padStart(width);
    const figures = Object.fromEntries(Object.entries(starts).map(([which, results]) => {
      const pageUs = all(results, 'pageUs');
      return [which, { medianUs: median(pageUs), bestUs: Math.min(...pageUs), ratio: median(all(results, 'ratios')) }];
    }));
    const { Chromium: c, Firefox: f } = figures;
    const best = Math.min(...nativeUs);
    console.log(`the game's busy play frame, µs a frame, turn by turn on CPU ${allowedCpus()}; ` +
      `goal: wasm at most ${kBudget}x native`);
    console.log(`${''.padEnd(11)}${cell('native', 9)}${cell('Chromium', 10)}${cell('ratio', 8)}${cell('Firefox', 10)}` +
      `${cell('ratio', 8)}`);
    const ratioCell = (ratio) => cell(`${ratio.toFixed(2)}x`, 8);
    console.log(`${'median'.padEnd(11)}${cell(median(nativeUs).toFixed(1), 9)}${cell(c.medianUs.toFixed(1), 10)}` +
      `${ratioCell(c.ratio)}${cell(f.medianUs.toFixed(1), 10)}${ratioCell(f.ratio)}`);
    console.log(`${'best'.padEnd(11)}${cell(best.toFixed(1), 9)}${cell(c.bestUs.toFixed(1), 10)}` +
      `${ratioCell(c.bestUs / best)}${cell(f.bestUs.toFixed(1), 10)}${ratioCell(f.bestUs / best)}`);
    console.log(`median: the turns' µs, and the median of each page turn over the mean of the native turns either side; ` +
      `load average ${loadBefore} before, ${os.loadavg()[0].toFixed(2)} after`);
    for (const [which, results] of Object.entries(starts)) {
      const hashes = [...new Set(results.map((result) => result.hash))].join(' and ');
      const perStart = results.map((result) => `${median(result.ratios).toFixed(2)}x`).join(', ');
      console.log(`${which} ${results[0].version}: ${kStarts} starts of ${kTurns} turns of about ${results[0].frames} ` +
        `frames, each start's median ratio ${perStart}, clock ${results.every((r) => r.isolated) ? 'isolated (fine)' : 'NOT isolated (coarse)'}, ` +
        `frame ${hashes} ${hashes === nativeHash ? 'equals' : 'DIFFERS FROM'} native ${nativeHash}`);
    }
  } finally {
    native.close();
    server.close();
  }
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
