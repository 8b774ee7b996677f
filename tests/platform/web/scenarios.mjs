// The table of scenarios, each written once over a driver (drivers/puppeteer.mjs for Chromium and Firefox,
// drivers/webkit.mjs for WebKitGTK) and played in every engine that can. Suite "game": the native title,
// a game replayed natively frame for frame, 60 steps a second, pause, Escape and play again, the title's
// waits, the keys kept from the browser, a strict security policy, the page's words when its own files or
// its program do not arrive whole, a broken picture or face. Suite "app": offline after one visit, opened
// as a file, in a host's frame, the bar's links, a key or a foreign error while loading, a slow link, the
// licence's charset. A row that an engine cannot play names why in `cannot` (skipped there, saying so); a
// check inside a row that a driver cannot make (the console and the responses over WebDriver classic,
// Chromium's CDP) says so in the test's output.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import {
  assertSixtyStepsASecond, canvasPng, differingPixels, keyCodes, keyLines, replayNatively, serveFolder, tempDir,
} from './harness.mjs';
import { programOf, spoilPackedFile } from './site-files.mjs';

// A host that allows scripts and styles only from files of the page's own origin, and wasm compiled.
const kStrictPolicy = {
  'Content-Security-Policy': "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'",
};
const kNoEarlyScript = 'WebDriver classic runs no script of ours before the page\'s own';
const kThrottlingIsCdp = 'a slow link is Chromium\'s CDP network emulation';

const frames = (view) => view.evaluate(() => window.Module?.frames ?? 0);
const waitForFrames = (view, count, timeout) => view.waitFor((n) => (window.Module?.frames ?? 0) >= n, count, timeout);
const trace = (view) => view.evaluate(() => window.Module.trace.slice());
const ended = (view) => view.waitFor(() => document.body.classList.contains('ended'));

// The page's title on screen; query "trace" asks the page to record the game.
async function openGame(tab, url) {
  await tab.goto(url);
  try {
    await waitForFrames(tab, 2, 60000);
  } catch (error) {
    // Where the page stood, for a start that never came: loading, failed, or running without frames.
    const where = await tab.evaluate(() => JSON.stringify({
      address: location.href, readyState: document.readyState, classes: document.body?.className,
      frames: window.Module?.frames ?? null, failed: document.getElementById('failed')?.textContent ?? null,
      scripts: [...document.scripts].map((script) => script.src.split('/').pop()),
    })).catch((why) => `unreadable (${why.message})`);
    throw new Error(`${error.message}; the page: ${where}`, { cause: error });
  }
}

// Holds a key until the game has presented `held` more frames: a press the game's samples cannot miss.
async function holdKey(tab, key, held = 3) {
  const start = await frames(tab);
  await tab.keyDown(key);
  await waitForFrames(tab, start + held);
  await tab.keyUp(key);
  await waitForFrames(tab, (await frames(tab)) + 2);
}

// Escape ends the game: no frame follows to wait for, only the page's "ended" (in view, a frame of the tab).
async function quit(tab, view = tab) {
  await tab.keyDown('Escape');
  await ended(view);
  await tab.keyUp('Escape');
}

// A check of the tab's console lines, made where the driver reads them, and said to be left out elsewhere.
function checkConsole({ tab, t, engine }, check) {
  if (tab.console) check(tab.console);
  else t.diagnostic(`the console is not read in ${engine}: no check of its lines`);
}

// The console lines of a tab that match, or none where the driver cannot read them, saying so.
function consoleLines(context, pattern) {
  let lines = [];
  checkConsole(context, (all) => { lines = all.filter((line) => pattern.test(line)); });
  return lines;
}

// The page's words for a game it could not load, and the same in one console line.
async function saysNotLoaded(context, named) {
  const { tab } = context;
  await tab.waitFor(() => document.body.classList.contains('failed'));
  const shown = await tab.evaluate(() => ({
    text: document.getElementById('failed').textContent,
    visible: getComputedStyle(document.getElementById('failed')).display !== 'none',
    canvas: getComputedStyle(document.getElementById('canvas')).visibility,
  }));
  assert.ok(shown.visible, 'the message shows');
  assert.equal(shown.text, `読み込めませんでした (could not load the game): ${named}`);
  assert.equal(shown.canvas, 'hidden', 'no black frame posing as the game');
  checkConsole(context, (lines) => {
    const told = lines.filter((line) => line.startsWith('teperino: the game could not be loaded: '));
    assert.deepEqual(told, [`teperino: the game could not be loaded: ${named}`], lines.join('\n'));
  });
}

// The site served spoiled for the length of a scenario (serveFolder's headers and options).
async function withServed(site, headers, options, body) {
  const served = await serveFolder(site, headers, options);
  try {
    await body(served);
  } finally {
    await served.close();
  }
}

// A copy of the page's folder to spoil.
function copyOfSite(site, name) {
  const copy = tempDir(name);
  fs.cpSync(site, copy, { recursive: true });
  return copy;
}

// Lines a page should never print: errors and failures, ours or the browser's.
const troubled = (context) => consoleLines(context, /error|fail|could not|読み込めません/i);

// The frame times of a stretch of play, by the page's own clock.
const stretchTimes = (tab) => (seconds) => tab.evaluate(async (span) => {
  const times = window.Module.frameTimes;
  const first = times.length;
  await new Promise((resolve) => setTimeout(resolve, span * 1000));
  return times.slice(first);
}, seconds);

// The zip as a host unpacks it, served on another origin than the host's page, which scrolls and holds
// the game in a frame with these attributes. gameServing: how the game's folder is served (serveFolder's
// options).
export async function serveHost(zip, attributes, gameServing = {}) {
  const unpacked = tempDir('unzipped');
  execFileSync('/usr/bin/python3', ['-c', 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])',
    zip, unpacked]);
  const game = await serveFolder(unpacked, {}, gameServing);
  const hostFolder = tempDir('host');
  fs.writeFileSync(path.join(hostFolder, 'index.html'), `<!DOCTYPE html><meta charset="utf-8">
<link rel="icon" href="data:,"><body style="margin:0; height:3000px"><p>A game host</p>
<iframe src="${game.url}?trace" width="660" height="500" ${attributes}></iframe></body>`);
  const host = await serveFolder(hostFolder);
  return { game, host, close: async () => { await game.close(); await host.close(); } };
}
const kFrameAllowed = 'allow="fullscreen *; gamepad *" allowfullscreen';

// The host's page in the tab, the game's title in its frame.
async function openHost(tab, served) {
  await tab.goto(served.host.url);
  await tab.waitFor(() => document.querySelector('iframe') !== null);
  const frame = await tab.frame('iframe');
  await waitForFrames(frame, 2, 60000);
  return frame;
}

const gameRows = (site) => [
  {
    name: 'shows the native title frame and the canvas has the keyboard',
    play: async (context) => {
      const { tab, server, work, golden } = context;
      await openGame(tab, `${server.url}?trace`);
      assert.equal(differingPixels(golden, await canvasPng(tab, path.join(work, 'title.png'))), 0);
      assert.equal(await tab.evaluate(() => document.activeElement?.id), 'canvas');
      // A click elsewhere takes the focus away; a click on the game brings it back.
      await tab.evaluate(() => document.activeElement.blur());
      assert.notEqual(await tab.evaluate(() => document.activeElement?.id), 'canvas');
      await tab.click('#canvas');
      assert.equal(await tab.evaluate(() => document.activeElement?.id), 'canvas');
      assert.deepEqual(consoleLines(context, /teperino/), []);
    },
  },
  {
    name: 'a game played by key events gives the native frames, frame for frame',
    play: async ({ tab, server, replay, work }) => {
      await openGame(tab, `${server.url}?trace`);
      await holdKey(tab, 'KeyZ');               // はじめる
      await holdKey(tab, 'ArrowDown', 20);
      await tab.keyDown('KeyZ');                // fire for a while, changing weapons on the way
      for (let i = 0; i < 4; ++i) await holdKey(tab, 'KeyX', 30);
      await holdKey(tab, 'ArrowRight', 40);
      await tab.keyUp('KeyZ');
      await holdKey(tab, 'ArrowUp', 30);
      await quit(tab);
      const codes = await keyCodes(tab);
      const record = await trace(tab);
      const samples = keyLines(record);
      for (const key of ['KeyZ', 'KeyX', 'ArrowDown', 'ArrowUp', 'ArrowRight', 'Escape']) {
        assert.ok(samples.some((held) => held.includes(codes[key])), `the game saw ${key} (${codes[key]})`);
      }
      const equal = replayNatively(replay, work, record, 'played');
      assert.ok(equal > 200, `${equal} frames`);
    },
  },
  // The browser's own animation frames, and frames far faster and slower than the steps.
  ...[undefined, 144, 30].map((rate) => ({
    name: rate ? `holds 60 steps a second with animation frames at ${rate} Hz` : 'holds 60 steps a second',
    tab: rate && {
      beforeLoad: [(hz) => {
        window.requestAnimationFrame = (callback) => setTimeout(() => callback(performance.now()), 1000 / hz);
      }, rate],
    },
    cannot: rate && { webkit: kNoEarlyScript },
    play: async ({ tab, server, pid }) => {
      await openGame(tab, `${server.url}?trace`);
      await holdKey(tab, 'KeyZ');
      await assertSixtyStepsASecond(stretchTimes(tab), pid);
    },
  })),
  {
    name: 'a hidden or unfocused page pauses and resumes without a gap, and the game replays natively',
    play: async ({ tab, server, replay, work }) => {
      await openGame(tab, `${server.url}?trace`);
      await holdKey(tab, 'KeyZ');
      for (const [pause, resume] of [
        [() => { Object.defineProperty(document, 'hidden', { value: true, configurable: true });
                 Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
                 document.dispatchEvent(new Event('visibilitychange')); },
         () => { Object.defineProperty(document, 'hidden', { value: false, configurable: true });
                 Object.defineProperty(document, 'visibilityState', { value: 'visible', configurable: true });
                 document.dispatchEvent(new Event('visibilitychange')); }],
        [() => window.dispatchEvent(new FocusEvent('blur')), () => window.dispatchEvent(new FocusEvent('focus'))],
      ]) {
        await tab.evaluate(pause);
        await tab.waitFor(() => window.Module.paused === true);
        const stopped = await frames(tab);
        await new Promise((resolve) => setTimeout(resolve, 600));
        assert.ok((await frames(tab)) <= stopped + 1, 'no frames while paused');
        await tab.evaluate(resume);
        await tab.waitFor(() => window.Module.paused === false);
        const burst = await tab.evaluate(async () => {
          const start = window.Module.frames;
          await new Promise((resolve) => setTimeout(resolve, 250));
          return window.Module.frames - start;
        });
        assert.ok(burst <= 17, `${burst} frames in the 250 ms after resuming`);
        await waitForFrames(tab, stopped + 20);
      }
      await quit(tab);
      replayNatively(replay, work, await trace(tab), 'paused');
    },
  },
  {
    name: 'Escape ends the game, the last frame stays, and play again starts a fresh one',
    play: async ({ tab, server, work, golden }) => {
      await openGame(tab, `${server.url}?trace`);
      await holdKey(tab, 'KeyZ');
      await waitForFrames(tab, (await frames(tab)) + 30);
      await quit(tab);
      const last = await frames(tab);
      const lastFrame = (await trace(tab)).filter((line) => line.startsWith('f')).at(-1).slice(2);
      const shown = await tab.evaluate(() => {
        window.Module._teperino_hash_shown_frame();
        return window.Module.shownFrameHash;
      });
      assert.equal(shown, lastFrame, 'the last frame stays on the page');
      await new Promise((resolve) => setTimeout(resolve, 300));
      assert.equal(await frames(tab), last, 'nothing runs after the end');
      await tab.press('Enter');
      await tab.waitFor(() => !document.body.classList.contains('ended'));
      await waitForFrames(tab, last + 2);
      assert.equal(differingPixels(golden, await canvasPng(tab, path.join(work, 'again.png'))), 0);
    },
  },
  {
    name: 'under a strict security policy the page plays, and nothing is refused',
    play: async (context) => {
      const { tab, site, work, golden } = context;
      const strict = await serveFolder(site, kStrictPolicy);
      try {
        await openGame(tab, strict.url);
        assert.equal(differingPixels(golden, await canvasPng(tab, path.join(work, 'strict-policy.png'))), 0);
        assert.equal(await tab.evaluate(() => getComputedStyle(document.getElementById('stuck')).display), 'none',
          'no words of a page that did not arrive');
        assert.deepEqual(consoleLines(context, /Content.Security|refused|violat|blocked/i), []);
      } finally {
        await strict.close();
      }
    },
  },
  // The page's own files that do not arrive leave words that say what to do, not a white page, under the
  // strict policy too: served at the folder's address without its slash (every relative URL then misses
  // the folder), its style or its script missing (an upload half done).
  ...[
    ['served at the folder\'s address without its trailing slash', { prefix: '/games/teperino/', bare: true }, true],
    ['its style missing', { spoil: (wanted) => (/^\/page\.[0-9a-f]+\.css$/.test(wanted) ? 'missing' : undefined) }],
    ['its script missing', { spoil: (wanted) => (/^\/page\.[0-9a-f]+\.js$/.test(wanted) ? 'missing' : undefined) }],
  ].map(([what, options, bare]) => ({
    name: `${what}, the page says what to do`,
    play: async (context) => {
      const { tab, site, shots, engine } = context;
      const spoiled = await serveFolder(site, kStrictPolicy, options);
      try {
        await tab.goto(bare ? spoiled.url.slice(0, -1) : spoiled.url);
        await tab.waitFor(() => {
          const stuck = document.getElementById('stuck');
          const style = getComputedStyle(stuck);
          return style.display !== 'none' && style.visibility === 'visible' && stuck.getBoundingClientRect().height > 0;
        }, undefined, 30000);
        assert.match(await tab.evaluate(() => document.getElementById('stuck').innerText), /does not end in \/, add one/);
        if (bare) await tab.screenshot(path.join(shots, `bare-address-${engine}.png`));
        assert.deepEqual(consoleLines(context, /Content.Security|violat/i), []);
      } finally {
        await spoiled.close();
      }
    },
  })),
  {
    name: 'keeps the title waits: 70 ms a frame, 140 ms while the cursor moves',
    play: async ({ tab, server }) => {
      await openGame(tab, `${server.url}?trace`);
      const intervals = async (count) => {
        const times = await tab.evaluate(async (n) => {
          const start = window.Module.frameTimes.length;
          while (window.Module.frameTimes.length < start + n + 1) await new Promise((r) => setTimeout(r, 10));
          return window.Module.frameTimes.slice(start, start + n + 1);
        }, count);
        return times.slice(1).map((time, i) => time - times[i]);
      };
      const idle = await intervals(8);
      assert.ok(Math.min(...idle) >= 70, `idle title frames ${idle.map(Math.round)}`);
      await tab.keyDown('ArrowDown');
      await waitForFrames(tab, (await frames(tab)) + 1);
      const moving = await intervals(6);
      await tab.keyUp('ArrowDown');
      assert.ok(Math.min(...moving) >= 140, `title frames with the cursor moving ${moving.map(Math.round)}`);
    },
  },
  {
    name: 'keeps the game keys from the browser, not its shortcuts',
    play: async ({ tab, server }) => {
      await openGame(tab, server.url);
      await tab.evaluate(() => {
        window.prevented = {};
        window.addEventListener('keydown', (event) => { window.prevented[event.code] = event.defaultPrevented; });
      });
      for (const key of ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'KeyZ', 'KeyX', 'PageDown', 'KeyA']) {
        await tab.press(key);
      }
      const prevented = await tab.evaluate(() => window.prevented);
      for (const code of ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'KeyZ', 'KeyX', 'PageDown']) {
        assert.equal(prevented[code], true, `${code} kept from the browser`);
      }
      assert.equal(prevented.KeyA, false, 'a key the game does not use stays the browser\'s');
      assert.equal(await tab.evaluate(() => document.scrollingElement.scrollTop), 0);
    },
  },
  // One of the program's files that does not arrive, or not whole: the page says so instead of staying
  // black, in one console line and on the page, naming it.
  ...Object.entries(programOf(site)).filter(([kind]) => kind !== 'file-program')
    .flatMap(([kind, { name, bytes }]) => [
      [`${kind} missing`, (copy) => fs.rmSync(path.join(copy, name)), `${name}: HTTP 404`],
      [`${kind} cut short`, (copy) => fs.truncateSync(path.join(copy, name), Math.floor(bytes / 2)),
        `${name}: ${Math.floor(bytes / 2)} of ${bytes} bytes`],
    ]).map(([what, spoil, named]) => ({
      name: `the ${what}: the page says it could not load the game`,
      play: async (context) => {
        const partial = copyOfSite(site, what.replaceAll(' ', '-'));
        spoil(partial);
        await withServed(partial, {}, {}, async (served) => {
          await context.tab.goto(served.url);
          await saysNotLoaded(context, named);
        });
      },
    })),
  // A host that serves the wasm under another type: the page compiles it as wasm all the same. One of the
  // program's files refused or dropped on the way: the one script a page opened from a file loads carries
  // all three, and plays instead.
  ...[
    ['the wasm served as plain bytes: the page plays', { types: { '.wasm': 'application/octet-stream' } }, 'untyped-wasm'],
    ...[['the wasm refused', 'refuse', 'wasm'], ['the wasm cut on the way', 'cut', 'wasm'],
      ['the packed files cut on the way', 'cut', 'data'], ['the script cut on the way', 'cut', 'program']]
      .map(([what, spoiled, kind]) => [`${what}: the copy in scripts plays instead`,
        { spoil: (wanted) => (wanted === `/${programOf(site)[kind].name}` ? spoiled : undefined) }, `${spoiled}-${kind}`]),
  ].map(([name, options, shot]) => ({
    name,
    play: async (context) => {
      const { tab, work, golden } = context;
      await withServed(site, {}, options, async (served) => {
        await openGame(tab, served.url);
        assert.equal(differingPixels(golden, await canvasPng(tab, path.join(work, `${shot}.png`))), 0);
        assert.equal(await tab.evaluate(() => document.body.classList.contains('failed')), false,
          (tab.console ?? []).join('\n'));
      });
    },
  })),
  {
    name: 'the wasm and the one script both refused: the page names the wasm',
    play: async (context) => {
      const { wasm, 'file-program': fileProgram } = programOf(site);
      const names = [`/${wasm.name}`, `/${fileProgram.name}`];
      await withServed(site, {}, { spoil: (wanted) => (names.includes(wanted) ? 'refuse' : undefined) }, async (served) => {
        await context.tab.goto(served.url);
        await saysNotLoaded(context, `${wasm.name}: not received`);
      });
    },
  },
  // A picture or the face that cannot be read: named in one line, on the console and on the page, and the
  // game goes on (without the picture, or without text).
  ...[
    ['/x.png', /^teperino: pictures not loaded from リソース\/画像\/: x\.png$/, true],
    ['.ttf', /^teperino: face not loaded: \/フォント\/[^;]+\.ttf; no text can be drawn$/, false],
  ].map(([ending, line, titleEqual]) => ({
    name: `a broken ${ending} in the data is named in one line and the game goes on`,
    play: async (context) => {
      const { tab, work, golden } = context;
      const broken = copyOfSite(site, `broken-${path.extname(ending).slice(1)}`);
      spoilPackedFile(broken, ending);
      await withServed(broken, {}, {}, async (served) => {
        await openGame(tab, served.url);
        const shown = differingPixels(golden, await canvasPng(tab, path.join(work, `broken-${ending.slice(1)}.png`)));
        if (titleEqual) assert.equal(shown, 0);
        else assert.ok(shown > 0, 'the title has no text');
        await holdKey(tab, 'KeyZ');
        await waitForFrames(tab, (await frames(tab)) + 10);  // still running
        const notes = await tab.evaluate(() => document.getElementById('notes').textContent);
        assert.match(notes, line, 'said on the page');
        checkConsole(context, (lines) => {
          const told = lines.filter((entry) => entry.startsWith('teperino: ') && entry.includes('not loaded'));
          assert.deepEqual(told, [notes], lines.join('\n'));
        });
      });
    },
  })),
];

const appRows = () => [
  // The server sends no validators (no ETag, no Last-Modified): the worker's install could not revalidate
  // what the page has just fetched, and would fetch it all again.
  {
    name: 'after one visit under a path prefix, a reload plays with the server gone; each file came once',
    play: async (context) => {
      const { tab, site, engine, t } = context;
      const asked = new Map();
      const server = await serveFolder(site, {}, {
        prefix: '/games/teperino/', spoil: (wanted) => { asked.set(wanted, (asked.get(wanted) ?? 0) + 1); },
      });
      await tab.goto(server.url);
      await titleShown(context, 'first-visit');
      assert.equal(await tab.evaluate(() => navigator.serviceWorker.ready.then((registration) => registration.scope)),
        server.url, 'the worker\'s scope is the prefix');
      // The script twice, both the page's own: its counted read, then its run from its URL, which a server
      // without validators does not let the HTTP cache answer.
      const { program, wasm, data } = programOf(site);
      assert.deepEqual([program, wasm, data].map(({ name }) => [name, asked.get(`/${name}`)]),
        [[program.name, 2], [wasm.name, 1], [data.name, 1]], 'the worker took what the page had fetched');
      if (engine === 'chromium') {
        const session = await tab.page.createCDPSession();
        const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
        assert.deepEqual(installabilityErrors, [], 'installable');
      } else {
        t.diagnostic(`installability is asked of Chromium's CDP alone: not checked in ${engine}`);
      }
      await server.close();
      await tab.reload();
      await titleShown(context, 'offline');
      await holdKey(tab, 'KeyZ');
      await waitForFrames(tab, (await frames(tab)) + 20);  // and plays
      if (tab.failedRequests) assert.deepEqual(tab.failedRequests, [], 'every file the page asks for is there (a favicon too)');
      else t.diagnostic(`the responses are not read in ${engine}: no check of the files the page asks for`);
      assert.deepEqual(troubled(context), []);
    },
  },
  {
    name: 'opened as a file, index.html plays',
    play: async (context) => {
      const { tab, site } = context;
      await tab.goto(`file://${site}/index.html?trace`);
      await titleShown(context, 'file');
      await holdKey(tab, 'KeyZ');
      await holdKey(tab, 'ArrowDown', 10);
      const codes = await keyCodes(tab);
      const samples = keyLines(await trace(tab));
      for (const key of ['KeyZ', 'ArrowDown']) assert.ok(samples.some((held) => held.includes(codes[key])), `${key} reached the game`);
      assert.deepEqual(troubled(context), []);
    },
  },
  {
    name: 'in a host\'s frame, the arrows scroll nothing after a game has ended',
    tab: { viewport: { width: 1000, height: 700 } },
    play: async (context) => {
      const { tab, zip } = context;
      const served = await serveHost(zip, kFrameAllowed);
      try {
        const frame = await openHost(tab, served);
        await tab.click('iframe');
        await frame.waitFor(() => document.activeElement?.id === 'canvas');
        await quit(tab, frame);
        // A scroll, where it happens, is done by the next frame the host draws.
        const scrolled = async (key) => {
          await tab.press(key);
          return tab.evaluate(() => new Promise((resolve) => {
            requestAnimationFrame(() => requestAnimationFrame(() => resolve(window.scrollY)));
          }));
        };
        // もう一度 has the focus at the end; then the frame, clicked again.
        for (const key of ['ArrowDown', 'PageDown', 'End']) assert.equal(await scrolled(key), 0, `${key} scrolled the host`);
        await tab.click('iframe');
        for (const key of ['ArrowDown', ' ']) assert.equal(await scrolled(key), 0, `'${key}' after a click scrolled the host`);
        assert.ok(await frame.evaluate(() => document.body.classList.contains('ended')), 'still between games');
        assert.deepEqual(troubled(context), []);
      } finally {
        await served.close();
      }
    },
  },
  // The bar's links open outside the game, at the top and in a host's frame alike: a frame taken to the
  // licence would come back, by the host's Back, to a new game at the title.
  {
    name: 'the bar\'s links open in a new tab and leave the game where it was',
    tab: { viewport: { width: 1000, height: 700 } },
    play: async ({ tab, server, zip }) => {
      const served = await serveHost(zip, kFrameAllowed);
      try {
        for (const where of ['at the top', 'in a host\'s frame']) {
          let game = tab;
          if (where === 'at the top') await openGame(tab, `${server.url}?trace`);
          else game = await openHost(tab, served);
          await game.evaluate(() => document.getElementById('canvas').focus());
          await quit(tab, game);
          const address = await game.evaluate(() => location.href);
          const links = await game.evaluate(() => [...document.querySelectorAll('#bar a[href]')]
            .map((a) => [a.getAttribute('href'), a.href]));
          assert.ok(links.length > 0);
          for (const [href, link] of links) {
            const opened = await tab.tabOpenedBy(() => game.click(`#bar a[href="${href}"]`), link);
            assert.equal(await game.evaluate(() => location.href), address, `${where}: the game stays`);
            assert.ok(await game.evaluate(() => document.body.classList.contains('ended')), `${where}: the last frame stays`);
            assert.equal(await opened.evaluate(() => window.opener), null, `${where}: the new tab has no hold on the game`);
            await opened.close();
          }
        }
      } finally {
        await served.close();
      }
    },
  },
  {
    name: 'no failure from Enter or a foreign script error while loading',
    tab: { beforeLoad: [() => { setTimeout(() => { throw new Error('an extension\'s script failed'); }, 0); }] },
    cannot: { webkit: kNoEarlyScript },
    play: async (context) => {
      const { tab, server } = context;
      await tab.goto(server.url, { waitUntil: 'domcontentloaded' });
      await tab.press('Enter');
      await titleShown(context, 'loading-keys');
      assert.equal(await tab.evaluate(() => document.body.classList.contains('failed')), false);
    },
  },
  {
    name: 'on a slow link the page shows the program arriving, not black',
    cannot: { firefox: kThrottlingIsCdp, webkit: kThrottlingIsCdp },
    play: async (context) => {
      const { tab, site, work } = context;
      await withServed(site, {}, {}, async (server) => {
        await tab.page.setCacheEnabled(false);
        const session = await tab.page.createCDPSession();
        await session.send('Network.enable');
        await session.send('Network.emulateNetworkConditions', {
          offline: false, latency: 40, downloadThroughput: 1.6e6 / 8, uploadThroughput: 1.6e6 / 8,
        });
        await tab.goto(server.url, { waitUntil: 'domcontentloaded' });
        await tab.press('Enter');  // the natural reaction to a page still loading
        const readings = [];
        while (!(await tab.evaluate(() => document.body.classList.contains('loaded')))) {
          readings.push(await tab.evaluate(() => Number(document.getElementById('progress').value)));
          if (readings.length === 5) {
            const shot = path.join(work, 'loading.png');
            await tab.screenshot(shot);
            assert.notEqual(execFileSync('convert', [shot, '-alpha', 'off', '-format', '%[max]', 'info:'], { encoding: 'utf8' }), '0', 'not black');
          }
          await new Promise((resolve) => setTimeout(resolve, 250));
        }
        const between = readings.filter((value) => value > 0 && value < 1);
        assert.ok(between.length >= 3, `the bar moved: ${readings.join(' ')}`);
        assert.deepEqual(between, [...between].sort((a, b) => a - b), 'and only forward');
        await titleShown(context, 'slow');
        assert.equal(await tab.evaluate(() => getComputedStyle(document.getElementById('loading')).display), 'none');
      });
    },
  },
  {
    name: 'the licence reads right from a server that names no charset',
    play: async ({ tab, site }) => {
      await withServed(site, {}, { types: { '.txt': 'text/plain' } }, async (served) => {
        await tab.goto(`${served.url}IPA_Font_License.txt`);
        assert.match(await tab.evaluate(() => document.body.innerText), /IPAフォントライセンスv1\.0/);
      });
    },
  },
];

// The title, pixel for pixel, once the page has drawn it.
async function titleShown({ tab, work, golden }, name) {
  await waitForFrames(tab, 2, 60000);
  assert.equal(differingPixels(golden, await canvasPng(tab, path.join(work, `${name}.png`))), 0, `the title (${name})`);
}

// The table, for the page's folder (the spoiled program files are named by its index.html).
export const scenariosOf = (site) => [
  ...gameRows(site).map((row) => ({ ...row, suite: 'game' })),
  ...appRows(site).map((row) => ({ ...row, suite: 'app' })),
];

// The rows of these suites as tests in an engine (puppeteerEngine, webkitEngine), each on a tab of its own.
// context: site (absolute), zip, replay, work, golden (the title's frame), shots, and server, the site
// served, by the time the tests run.
export function playScenarios(suites, engine, context) {
  for (const row of scenariosOf(context.site).filter(({ suite }) => suites.includes(suite))) {
    test(row.name, { skip: row.cannot?.[engine.name] ?? false }, (t) => engine.guard(row.name, async () => {
      const tab = await engine.open(row.tab);
      try {
        await row.play({ ...context, tab, t, engine: engine.name, pid: engine.pid() });
      } catch (error) {
        await tab.close().catch(() => {});
        throw error;
      }
      await tab.close();
    }));
  }
}
