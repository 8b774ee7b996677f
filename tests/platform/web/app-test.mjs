// The page as an app, in a real browser: the scenarios every engine plays (scenarios.mjs, suite "app":
// installable and played offline after one visit under a path prefix, opened as a file, a host's frame that
// never scrolls, the bar's links in a new tab, no false failure from a key or a foreign script while
// loading, a loading bar on a slow link, the licence readable from a server that names no charset), and
// what needs puppeteer's page: a new build replacing the old whole, another app's offline copy on the same
// origin left alone, a file gone from the cache fetched again, a game host's cross-origin frame given the
// keys and full screen, the loading bar in a sandboxed frame, no worker asked for where cookies are blocked
// or storage is full.
//   node app-test.mjs chromium|firefox SITE ZIP REPLAY GOLDEN_DIR
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { writeServiceWorker } from '../../../dist/web/service-worker.mjs';
import { puppeteerEngine } from './drivers/puppeteer.mjs';
import {
  canvasPng, collectConsole, differingPixels, holdKeyUntilSeen, launch, serveFolder, tempDir, waitFor, waitForFrames,
} from './harness.mjs';
import { playScenarios, serveHost } from './scenarios.mjs';
import { programOf } from './site-files.mjs';

const [which, site, zip, replay, goldenDir] = process.argv.slice(2);
if (!which || !site || !zip || !replay || !goldenDir) {
  console.error('usage: app-test.mjs chromium|firefox SITE ZIP REPLAY GOLDEN_DIR');
  process.exit(2);
}
const work = tempDir(`app-${which}`);
const golden = path.join(goldenDir, 'title.png');
const kLongCache = { 'Cache-Control': 'max-age=31536000' };

let browser;
// What the shared scenarios play with: the site served as it is, for the links at the top.
const scenarios = { site: path.resolve(site), zip, replay, work, golden, shots: process.env.TEPERINO_SHOTS ?? work };

function copyOf(folder, name) {
  const copy = tempDir(`${name}-${which}`);
  fs.cpSync(folder, copy, { recursive: true });
  return copy;
}

async function titleShown(page, name) {
  await waitForFrames(page, 2, 60000);
  return differingPixels(golden, await canvasPng(page, path.join(work, `${name}.png`)));
}

// The worker active, its precache complete, for the page's own scope.
const workerReady = (page) => page.evaluate(async () => {
  const registration = await navigator.serviceWorker.ready;
  return registration.scope;
});

// The worker active and done activating (its clean-up run), for the page's own scope.
const workerActivated = (page) => page.evaluate(async () => {
  const registration = await navigator.serviceWorker.ready;
  const worker = registration.active;
  if (worker.state !== 'activated') {
    await new Promise((resolve) => worker.addEventListener('statechange', () => { if (worker.state === 'activated') resolve(); }));
  }
  return registration.scope;
});

// The URLs the worker's cache holds, as its keys name them.
const cachedUrls = (page) => page.evaluate(async () => {
  const urls = [];
  for (const name of await caches.keys()) {
    for (const request of await (await caches.open(name)).keys()) urls.push(request.url);
  }
  return urls.sort();
});

// Whether the page asked for its worker (window.askedForWorker): where it is refused, even the asking is.
const spyOnWorker = (page) => page.evaluateOnNewDocument(() => {
  const { get } = Object.getOwnPropertyDescriptor(Navigator.prototype, 'serviceWorker');
  Object.defineProperty(Navigator.prototype, 'serviceWorker', {
    configurable: true,
    get() { window.askedForWorker = true; return get.call(this); },
  });
});

// Lines a page should never print: errors and failures, ours or the browser's.
const troubled = (lines) => lines.filter((line) => /error|fail|could not|読み込めません/i.test(line));

before(async () => {
  browser = await launch(which);
  scenarios.server = await serveFolder(scenarios.site);
});

after(async () => {
  await browser?.close();
  await scenarios.server?.close();
});

describe(`the page as an app in ${which}`, () => {
  playScenarios(['app'], puppeteerEngine(which, () => browser), scenarios);

  test('a new build replaces the old whole: no file of the old is served after it, even from long caches', async () => {
    const first = copyOf(site, 'first');
    const second = copyOf(site, 'second');
    // The second build differs in one file: its page.
    const index = path.join(second, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<title>', '<meta name="build" content="second">\n<title>'));
    await writeServiceWorker(second);
    const server = await serveFolder(first, kLongCache);
    const page = await browser.newPage();
    const lines = collectConsole(page);
    try {
      await page.goto(server.url);
      assert.equal(await titleShown(page, 'update-first'), 0);
      await workerReady(page);
      const firstUrls = await cachedUrls(page);
      server.switchTo(second);
      const secondIndex = await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        await registration.update();  // as a navigation does
        return true;
      });
      assert.ok(secondIndex);
      // The new worker installs its set and takes over; the old entries go.
      await waitFor(page, (old) => caches.keys().then(async (names) => {
        const urls = [];
        for (const name of names) for (const r of await (await caches.open(name)).keys()) urls.push(r.url);
        return urls.length > 0 && !urls.some((url) => old.includes(url));
      }).catch(() => false), firstUrls.filter((url) => url.includes('/index.html')), 60000);
      await page.reload();
      assert.equal(await page.evaluate(() => document.querySelector('meta[name="build"]')?.content), 'second');
      assert.equal(await titleShown(page, 'update-second'), 0);
      const secondUrls = await cachedUrls(page);
      const changed = firstUrls.filter((url) => !secondUrls.includes(url));
      assert.deepEqual(changed.map((url) => new URL(url).pathname), ['/index.html'], 'only the changed file was replaced');
      assert.equal(secondUrls.length, firstUrls.length);
      assert.deepEqual(troubled(lines), []);
    } finally {
      await page.close();
      await server.close();
    }
  });

  test('another app under the game on one origin keeps its offline copy; a file gone from the cache comes back', async () => {
    // The game at the root and a second copy at /b/, as a user's site and a project's site share an origin.
    const root = copyOf(site, 'root');
    fs.cpSync(site, path.join(root, 'b'), { recursive: true });
    const server = await serveFolder(root);
    const page = await browser.newPage();
    const lines = collectConsole(page);
    const underB = (urls) => urls.filter((url) => url.startsWith(`${server.url}b/`));
    try {
      await page.goto(`${server.url}b/`);
      assert.equal(await titleShown(page, 'under-b'), 0);
      assert.equal(await workerActivated(page), `${server.url}b/`);
      const bUrls = underB(await cachedUrls(page));
      assert.ok(bUrls.some((url) => url.endsWith('.wasm')), bUrls.join(' '));
      await page.goto(server.url);
      assert.equal(await titleShown(page, 'at-root'), 0);
      assert.equal(await workerActivated(page), server.url);
      assert.deepEqual(underB(await cachedUrls(page)), bUrls, 'the copy under /b/ is whole after the root\'s worker took over');

      // Cleared from under the game (the browser's own clean-up can do so): the next fetch caches it again.
      await page.reload();
      assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'the worker serves the page');
      // The reload's own fetch of the program done first: the page fetches it after its load event, and a
      // fetch still on its way when the file is deleted caches it again before the check.
      assert.equal(await titleShown(page, 'reloaded'), 0);
      const wasm = (await cachedUrls(page)).find((url) => !url.startsWith(`${server.url}b/`) && url.endsWith('.wasm'));
      await page.evaluate(async (url) => {
        for (const name of await caches.keys()) await (await caches.open(name)).delete(url);
      }, wasm);
      assert.ok(!(await cachedUrls(page)).includes(wasm), 'gone from the cache');
      await page.evaluate((url) => fetch(url).then((response) => response.arrayBuffer()), wasm);
      await waitFor(page, (url) => caches.match(url).then((response) => response !== undefined), wasm, 30000);
      assert.deepEqual(troubled(lines), []);
    } finally {
      await page.close();
      await server.close();
    }
  });

  // The game's frame in a host's page (scenarios.mjs's serveHost, from the zip). gameServing: how the game's
  // folder is served (serveFolder's options); started: waits for the title.
  const hostFrame = async (attributes, { gameServing = {}, started = true } = {}) => {
    const { game, host, close: closeServers } = await serveHost(zip, attributes, gameServing);
    const page = await browser.newPage();
    await page.setViewport({ width: 1000, height: 700 });
    await spyOnWorker(page);
    const lines = collectConsole(page);
    // The host's load waits for the frame's, which waits for the program's scripts.
    await page.goto(host.url, { waitUntil: started ? 'load' : 'domcontentloaded' });
    let frame;
    await waitFor(page, () => document.querySelector('iframe') !== null);
    for (let i = 0; i < 100 && !frame; ++i) {
      frame = page.frames().find((f) => f.url().startsWith(game.url));
      if (!frame) await new Promise((resolve) => setTimeout(resolve, 50));
    }
    assert.ok(frame, 'the game\'s frame');
    if (started) await frame.waitForFunction(() => (window.Module?.frames ?? 0) >= 2, { polling: 10, timeout: 60000 }).catch(async (error) => {
      throw new Error(`${error.message}: ${await frame.evaluate(() => document.body.className)}; ${lines.join('\n')}`);
    });
    return { page, frame, lines, close: async () => { await page.close(); await closeServers(); } };
  };

  test('in a host\'s cross-origin frame: a click gives it the keys, arrows never scroll the host, full screen', async () => {
    const { page, frame, lines, close } = await hostFrame('allow="fullscreen; gamepad"');
    try {
      const box = await (await page.$('iframe')).boundingBox();
      await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
      for (const key of ['KeyZ', 'ArrowDown', 'ArrowDown', 'ArrowUp', 'PageDown']) await holdKeyUntilSeen(page, frame, key);
      const held = await frame.evaluate(() => window.Module.trace.filter((line) => line.startsWith('k')).join('\n'));
      for (const code of [44, 208, 200]) assert.match(held, new RegExp(`\\b${code}\\b`), `key ${code} reached the game`);
      assert.equal(await page.evaluate(() => window.scrollY), 0, 'the host did not scroll');
      await frame.click('#full');
      await frame.waitForFunction(() => document.fullscreenElement?.id === 'game', { polling: 10, timeout: 10000 });
      assert.deepEqual(troubled(lines), []);
    } finally {
      await close();
    }
  });

  test('in a host frame that may not go full screen, 全画面 is not offered', async () => {
    const shown = (frame) => frame.evaluate(() => getComputedStyle(document.getElementById('full')).display !== 'none');
    // What the README gives host owners lets the frame go full screen in every engine, sandboxed too (where
    // Firefox reads allow="fullscreen" as the frame's own opaque origin alone, and so as none).
    const given = 'allow="fullscreen *; gamepad *" allowfullscreen';
    for (const attributes of ['', 'sandbox="allow-scripts"', given, `sandbox="allow-scripts" ${given}`]) {
      const { frame, close } = await hostFrame(attributes);
      try {
        await frame.waitForFunction((n) => window.Module.frames >= n, { polling: 10 }, 2);
        const allowed = await frame.evaluate(() => document.fullscreenEnabled);
        assert.equal(await shown(frame), allowed, `${attributes || 'no attributes'}: offered ${allowed}`);
        if (attributes.includes(given)) assert.ok(allowed, `${attributes} lets the frame go full screen`);
        else assert.ok(!allowed, `${attributes || 'no attributes'} lets no frame of another origin go full screen`);
      } finally {
        await close();
      }
    }
  });

  // A sandboxed frame is an opaque origin, which may load scripts but not fetch: its bar counts the parts.
  test('in a sandboxed host frame on a slow link, the bar shows the program arriving', async () => {
    const { page, frame, close } = await hostFrame('sandbox="allow-scripts"',
      { gameServing: { bytesPerSecond: 100e3 }, started: false });
    try {
      const readings = [];
      let shot = null;
      while (!(await frame.evaluate(() => document.body.classList.contains('loaded')))) {
        const value = await frame.evaluate(() => Number(document.getElementById('progress').value));
        readings.push(value);
        if (!shot && value >= 0.4 && value <= 0.6) {
          shot = path.join(process.env.TEPERINO_SHOTS ?? work, `opaque-origin-bar-${which}.png`);
          await page.screenshot({ path: shot });
        }
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
      const between = readings.filter((value) => value > 0 && value < 1);
      assert.ok(new Set(between).size >= 3, `the bar moved: ${readings.join(' ')}`);
      assert.deepEqual(between, [...between].sort((a, b) => a - b), 'and only forward');
      assert.ok(shot, `a reading near halfway: ${readings.join(' ')}`);
      await frame.waitForFunction(() => (window.Module?.frames ?? 0) >= 2, { polling: 10, timeout: 60000 });
      assert.equal(await frame.evaluate(() => window.origin), 'null', 'an opaque origin');
    } finally {
      await close();
    }
  });

  // Storage refused by the visitor's settings: the page does not ask for its worker, so the browser has
  // nothing to refuse on the console ("Failed to register/update a ServiceWorker", in Firefox each visit).
  test('with cookies blocked the page plays and asks for no worker', { skip: which !== 'firefox' && 'Firefox\'s settings' }, async () => {
    const blocking = await launch(which, { firefoxPrefs: { 'network.cookie.cookieBehavior': 2 } });
    const server = await serveFolder(path.resolve(site));
    try {
      const page = await blocking.newPage();
      await spyOnWorker(page);
      const lines = collectConsole(page);
      await page.goto(server.url);
      await waitForFrames(page, 30, 60000);
      assert.equal(await page.evaluate(() => navigator.cookieEnabled), false, 'cookies blocked');
      assert.equal(await page.evaluate(() => window.askedForWorker ?? false), false, 'no worker asked for');
      assert.deepEqual(lines.filter((line) => /ServiceWorker|error|fail/i.test(line)), []);
    } finally {
      await blocking.close();
      await server.close();
    }
  });

  // With no room for the build's files the worker's install would fail on every visit, after fetching them
  // again: the page asks for no worker, and no visit fetches a file twice.
  test('with storage nearly full the page asks for no worker, visit after visit', { skip: which !== 'firefox' && 'Firefox\'s storage limit' }, async () => {
    // All of Firefox's storage, and so this site's, held to 600 KiB: less than the build's files.
    const full = await launch(which, { firefoxPrefs: { 'dom.quotaManager.temporaryStorage.fixedLimit': 600 } });
    const asked = new Map();
    const server = await serveFolder(path.resolve(site), { 'Cache-Control': 'no-store' }, {
      spoil: (wanted) => { asked.set(wanted, (asked.get(wanted) ?? 0) + 1); },
    });
    try {
      const page = await full.newPage();
      const lines = collectConsole(page);
      assert.ok(await page.goto(server.url).then(() => page.evaluate(async () => (await navigator.storage.estimate()).quota))
        <= 600 * 1024, 'the storage held small');
      for (let visit = 1; visit <= 3; ++visit) {
        if (visit > 1) await page.reload();
        await waitForFrames(page, 30, 60000);
        assert.equal(await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r !== undefined)),
          false, `visit ${visit}: no worker`);
      }
      const { wasm } = programOf(site);
      assert.deepEqual([asked.get('/sw.js') ?? 0, asked.get(`/${wasm.name}`)], [0, 3], 'one fetch of the wasm a visit, no worker');
      assert.deepEqual(troubled(lines), []);
    } finally {
      await full.close();
      await server.close();
    }
  });

  test('in a sandboxed host frame the worker is refused and nothing says so', async () => {
    const { frame, lines, close } = await hostFrame('sandbox="allow-scripts" allow="fullscreen; gamepad"');
    try {
      await frame.waitForFunction((n) => window.Module.frames >= n, { polling: 10 }, 10);
      assert.equal(await frame.evaluate(() => window.askedForWorker), true, 'the page asked');
      assert.deepEqual(troubled(lines), []);
      assert.equal(await frame.evaluate(() => document.body.classList.contains('failed')), false);
    } finally {
      await close();
    }
  });
});
