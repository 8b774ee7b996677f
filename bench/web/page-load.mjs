// The game's page in Chromium: what a first visit downloads (gzip -9), and how soon the title shows on a
// first visit and on a second, from the service worker. Figures only: nothing here fails on a budget.
// Usage: node page-load.mjs GAME-SITE
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { median } from './median.mjs';
import { launch, root, serveFolder, waitFor } from './pages.mjs';

const { precachedOf } = await import(path.join(root, 'tests/platform/web/site-files.mjs'));

const kTitleTimeoutMs = 60000;
const kLoads = 3;
const kTitleFrame = 2;  // the first frame is the window's blank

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

const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;

async function main() {
  const [siteArg] = process.argv.slice(2);
  if (!siteArg) throw new Error('usage: node page-load.mjs GAME-SITE');
  const gameSite = path.resolve(siteArg);
  const server = await serveFolder(gameSite, {});
  try {
    const game = await measureGamePage(server.url, gameSite);
    const total = game.files.reduce((sum, file) => sum + file.gzipped, 0);
    console.log(`game page download (gzip -9): ${kib(total)} = ` +
      game.files.map((file) => `${file.name} ${kib(file.gzipped)}`).join(' + '));
    console.log(`game page load to title frame (Chromium, median of ${kLoads}): first visit ` +
      `${median(game.loadMs).toFixed(0)} ms (${game.loadMs.map((ms) => ms.toFixed(0)).join(', ')}), second visit from ` +
      `the service worker ${median(game.secondMs).toFixed(0)} ms (${game.secondMs.map((ms) => ms.toFixed(0)).join(', ')})`);
  } finally {
    server.close();
  }
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
