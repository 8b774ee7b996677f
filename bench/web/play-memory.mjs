// Whether a long play grows the page's memory, and whose memory it is, in Firefox ESR: the game played by
// keys for some minutes (a new game whenever one ends), then left at the title, with a reading every 30 s of
// the content processes' resident memory, the wasm heap, the page's listeners (added less removed, counted
// from before the page runs), its elements and the frames shown. Then the same play with the frames never
// put on the canvas, and the same minutes of a page that only puts a 640x480 picture on a canvas each
// frame, as the game does, for the canvas's share. Figures only: nothing here fails.
// Usage: node play-memory.mjs GAME-SITE [MINUTES]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { launch, serveFolder, waitFor } from './pages.mjs';

const kReadingMs = 30000;

// The resident memory of the browser's content processes (Firefox's -contentproc children), in MiB.
function contentMib(rootPid) {
  const children = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      children.set(Number(entry), parent);
    } catch { /* gone meanwhile */ }
  }
  const under = (pid) => { for (let p = pid; p; p = children.get(p)) if (p === rootPid) return true; return false; };
  let kib = 0;
  for (const pid of children.keys()) {
    if (pid === rootPid || !under(pid)) continue;
    try {
      if (!fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('-contentproc')) continue;
      kib += Number(/VmRSS:\s+(\d+)/.exec(fs.readFileSync(`/proc/${pid}/status`, 'utf8'))[1]);
    } catch { /* gone meanwhile */ }
  }
  return kib / 1024;
}

// Listeners added less those removed, on every target, from before the page's own scripts run.
function countListeners() {
  window.listenersHeld = 0;
  const { addEventListener, removeEventListener } = EventTarget.prototype;
  EventTarget.prototype.addEventListener = function add(...args) { ++window.listenersHeld; return addEventListener.apply(this, args); };
  EventTarget.prototype.removeEventListener = function remove(...args) { --window.listenersHeld; return removeEventListener.apply(this, args); };
}

const reading = (page, pid, since) => page.evaluate(() => ({
  heapMib: (window.Module?.HEAP8?.buffer.byteLength ?? 0) / 1048576,
  listeners: window.listenersHeld,
  elements: document.getElementsByTagName('*').length,
  frames: window.Module?.frames ?? window.framesPut ?? 0,
})).then((page) => ({ minute: (performance.now() - since) / 60000, contentMib: contentMib(pid), ...page }));

const line = (label, r) => console.log(`${label} ${r.minute.toFixed(1)} min: content processes ${r.contentMib.toFixed(1)} MiB, ` +
  `wasm heap ${r.heapMib.toFixed(1)} MiB, listeners ${r.listeners}, elements ${r.elements}, frames ${r.frames}`);

// withoutCanvas: the frames are never put on the canvas (its context stubbed), for the canvas's share.
async function playGame(browser, url, minutes, label, withoutCanvas = false) {
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 600 });
  await page.evaluateOnNewDocument(countListeners);
  if (withoutCanvas) await page.evaluateOnNewDocument(() => { window.Module = { frameContext: { putImageData() {} } }; });
  await page.goto(url);
  await waitFor(page, () => (window.Module?.frames ?? 0) >= 2, 60000);
  const pid = browser.process().pid;
  const since = performance.now();
  line(label, await reading(page, pid, since));
  let next = since + kReadingMs;
  let games = 1;
  const arrows = ['ArrowLeft', 'ArrowUp', 'ArrowRight', 'ArrowDown'];
  await page.keyboard.press('KeyZ');  // the title's first entry: a game
  for (let turn = 0; performance.now() - since < minutes * 60000; ++turn) {
    if (await page.evaluate(() => document.body.classList.contains('ended'))) {
      await page.keyboard.press('Enter');
      ++games;
      await page.keyboard.press('KeyZ');
    }
    await page.keyboard.down('KeyZ');
    await page.keyboard.down(arrows[turn % 4]);
    await new Promise((resolve) => setTimeout(resolve, 400));
    await page.keyboard.up(arrows[turn % 4]);
    await page.keyboard.up('KeyZ');
    if (turn % 10 === 0) await page.keyboard.press('KeyX');
    if (performance.now() >= next) {
      line(label, await reading(page, pid, since));
      next += kReadingMs;
    }
  }
  console.log(`${label}: ${games} games`);
  // Escape leaves the game for the title, which shows a frame every 140 ms or so.
  await page.keyboard.down('Escape');
  await page.keyboard.up('Escape');
  for (let i = 0; i < 4; ++i) {
    await new Promise((resolve) => setTimeout(resolve, kReadingMs));
    line(`${label}, then the title`, await reading(page, pid, since));
  }
  await page.close();
}

// The browser's own share: a canvas given a new 640x480 picture every frame, the game's way.
async function canvasOnly(browser, minutes) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'teperino-canvas-'));
  fs.writeFileSync(path.join(folder, 'index.html'), `<!DOCTYPE html><meta charset="utf-8"><link rel="icon" href="data:,">
<canvas id="c" width="640" height="480"></canvas><script src="put.js"></script>`);
  fs.writeFileSync(path.join(folder, 'put.js'), `const context = document.getElementById('c').getContext('2d', { alpha: false });
const heap = new Uint8Array(16 << 20);
window.framesPut = 0;
const put = () => {
  heap.fill(window.framesPut & 255, 0, 640 * 480 * 4);
  context.putImageData(new ImageData(new Uint8ClampedArray(heap.buffer, 0, 640 * 480 * 4), 640, 480), 0, 0);
  ++window.framesPut;
  requestAnimationFrame(put);
};
requestAnimationFrame(put);`);
  const server = await serveFolder(folder, {});
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 800, height: 600 });
    await page.evaluateOnNewDocument(countListeners);
    await page.goto(server.url);
    const pid = browser.process().pid;
    const since = performance.now();
    while (performance.now() - since < minutes * 60000) {
      line('canvas only', await reading(page, pid, since));
      await new Promise((resolve) => setTimeout(resolve, kReadingMs));
    }
    line('canvas only', await reading(page, pid, since));
    await page.close();
  } finally {
    await server.close();
  }
}

async function main() {
  const [siteArg, minutesArg] = process.argv.slice(2);
  if (!siteArg) throw new Error('usage: node play-memory.mjs GAME-SITE [MINUTES]');
  const minutes = Number(minutesArg ?? 5);
  const server = await serveFolder(path.resolve(siteArg), {});
  for (const [run, body] of [['game', (browser) => playGame(browser, server.url, minutes, 'play')],
    ['game without its canvas', (browser) => playGame(browser, server.url, minutes, 'play, no canvas', true)],
    ['canvas', (browser) => canvasOnly(browser, minutes)]]) {
    const browser = await launch('Firefox');
    try {
      await body(browser);
    } finally {
      await browser.close();
    }
    console.log(`(${run} done)`);
  }
  await server.close();
}

main().catch((error) => {
  console.error(error.stack);
  process.exit(1);
});
