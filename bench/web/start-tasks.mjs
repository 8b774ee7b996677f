// The game page's start on a slow phone: Chromium's CPU slowed 4x and 6x, a first visit to the title frame
// traced, and the longest tasks of the page's main thread over it, each with what filled it (script
// evaluation, the wasm's compile and run). A task over 50 ms is a long one: input waits behind it. Figures
// only: nothing here fails.
// Usage: node start-tasks.mjs GAME-SITE [STARTS]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { median } from './median.mjs';
import { launch, serveFolder, waitFor } from './pages.mjs';

const kRates = [1, 4, 6];
const kTitleTimeoutMs = 120000;
const kLongTaskMs = 50;

// What starts script in a task: the page's, the program's and its wasm's.
const kScriptEvents = new Set(['EvaluateScript', 'FunctionCall', 'TimerFire', 'FireAnimationFrame', 'EventDispatch',
  'RunYieldContinuation', 'RunMicrotasks', 'v8.run', 'v8.callFunction']);

// The renderer main thread's tasks from a trace: start and length in ms, whether each runs script, and the
// time spent in the browser's layout inside it.
function tasksOf(traceFile) {
  const { traceEvents } = JSON.parse(fs.readFileSync(traceFile, 'utf8'));
  // The page's renderer: the main thread that evaluated the page's own script.
  const page = traceEvents.find((event) => event.name === 'EvaluateScript' && /\/page\.[0-9a-f]+\.js/.test(event.args?.data?.url ?? ''));
  const onMain = traceEvents.filter((event) => event.pid === page.pid && event.tid === page.tid && event.ph === 'X');
  const tasks = onMain.filter((event) => event.name === 'RunTask' || event.name === 'ThreadControllerImpl::RunTask')
    .map((task) => {
      const inside = (name) => onMain.filter((event) => event.name === name && event.ts >= task.ts
        && event.ts < task.ts + task.dur).reduce((sum, event) => sum + event.dur, 0) / 1000;
      const runsScript = onMain.some((event) => kScriptEvents.has(event.name) && event.ts >= task.ts
        && event.ts < task.ts + task.dur);
      return { start: task.ts / 1000, ms: task.dur / 1000, runsScript, layout: inside('Layout') + inside('UpdateLayoutTree') };
    });
  return tasks;
}

async function startAt(browser, url, rate) {
  const page = await browser.newPage();
  const session = await page.createCDPSession();
  await session.send('Emulation.setCPUThrottlingRate', { rate });
  const traceFile = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'teperino-start-')), 'trace.json');
  await page.tracing.start({ path: traceFile, categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'v8'] });
  await page.goto(url);
  await waitFor(page, () => (window.Module?.frames ?? 0) >= 2, kTitleTimeoutMs);
  await page.tracing.stop();
  await page.close();
  const tasks = tasksOf(traceFile);
  fs.rmSync(path.dirname(traceFile), { recursive: true, force: true });
  return tasks.sort((a, b) => b.ms - a.ms);
}

async function main() {
  const [siteArg, startsArg] = process.argv.slice(2);
  if (!siteArg) throw new Error('usage: node start-tasks.mjs GAME-SITE [STARTS]');
  const starts = Number(startsArg ?? 3);
  const server = await serveFolder(path.resolve(siteArg), {});
  const browser = await launch('Chromium');
  try {
    for (const rate of kRates) {
      const longest = [];
      const longestScript = [];
      const long = [];
      let shown = null;
      for (let start = 0; start < starts; ++start) {
        // A fresh context each time: no HTTP cache, no worker, no compiled wasm kept.
        const context = await browser.createBrowserContext();
        const tasks = await startAt(context, server.url, rate);
        await context.close();
        longest.push(tasks[0].ms);
        // The longest of the tasks that run script and are not mostly the browser's layout.
        longestScript.push(tasks.find((task) => task.runsScript && task.layout < task.ms / 2)?.ms ?? 0);
        long.push(tasks.filter((task) => task.ms > kLongTaskMs).length);
        shown ??= tasks[0];
      }
      const ms = (value) => `${value.toFixed(0)} ms`;
      console.log(`start at ${rate}x CPU slowdown (Chromium, median of ${starts} first visits): longest task of ` +
        `script ${ms(median(longestScript))} (${longestScript.map(ms).join(', ')}); longest of all ` +
        `${ms(median(longest))} (${longest.map(ms).join(', ')}; the first start's ${ms(shown.layout)} of it layout); ` +
        `tasks over ${kLongTaskMs} ms: ${long.join(', ')}`);
    }
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch((error) => {
  console.error(error.stack);
  process.exit(1);
});
