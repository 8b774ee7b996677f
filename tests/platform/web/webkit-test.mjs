// The browser build in WebKitGTK (Safari's engine) over WebDriver: the native title, a game played by key
// actions replayed natively frame for frame, 60 steps a second, pause, Escape and play again, offline after
// one visit, the page opened as a file, and a host's page that the arrows never scroll after a game's end.
//   node webkit-test.mjs SITE REPLAY GOLDEN_DIR
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { assertSixtyStepsASecond, differingPixels, serveFolder, tempDir } from './harness.mjs';
import { kKeys, startWebKit, until } from './webdriver.mjs';

const [site, replay, goldenDir] = process.argv.slice(2);
if (!site || !replay || !goldenDir) {
  console.error('usage: webkit-test.mjs SITE REPLAY GOLDEN_DIR');
  process.exit(2);
}
const work = tempDir('web-webkit');
const golden = path.join(goldenDir, 'title.png');
const kStrictPolicy = {
  'Content-Security-Policy': "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'",
};

let browser;
let server;

const frames = () => browser.evaluate(() => window.Module?.frames ?? 0);
const waitForFrames = (count, timeout) => browser.waitFor((n) => (window.Module?.frames ?? 0) >= n, count, timeout);

async function openGame(url = `${server.url}?trace`) {
  await browser.goto(url);
  await waitForFrames(2, 60000);
}

async function holdKey(key, held = 3) {
  const start = await frames();
  await browser.keys([{ type: 'keyDown', value: kKeys[key] }]);
  await waitForFrames(start + held);
  await browser.keys([{ type: 'keyUp', value: kKeys[key] }]);
  await waitForFrames((await frames()) + 2);
}

async function canvasPng(name) {
  const url = await browser.evaluate(() => document.getElementById('canvas').toDataURL('image/png'));
  const file = path.join(work, `${name}.png`);
  fs.writeFileSync(file, Buffer.from(url.split(',')[1], 'base64'));
  return file;
}

async function quit() {
  await browser.keys([{ type: 'keyDown', value: kKeys.Escape }]);
  await browser.waitFor(() => document.body.classList.contains('ended'));
  await browser.keys([{ type: 'keyUp', value: kKeys.Escape }]);
}

function replayNatively(name) {
  return browser.evaluate(() => window.Module.trace.slice()).then((trace) => {
    const file = path.join(work, `${name}.trace`);
    fs.writeFileSync(file, `${trace.join('\n')}\n`);
    const output = execFileSync(replay, [file], { cwd: path.dirname(replay), encoding: 'utf8' });
    assert.match(output, /frames equal/);
    return Number.parseInt(output, 10);
  });
}

before(async () => {
  browser = await startWebKit();
  server = await serveFolder(path.resolve(site));
});

after(async () => {
  await browser?.close();
  await server?.close();
});

// WebKitGTK's web process sometimes stops on an assertion of its own when the machine is loaded (a trap
// in libwebkit2gtk, in the kernel's log), and the page goes with it. Such a test is played once more in a
// new WebKit and says so; a second crash, or any other failure, fails it.
function webkitTest(name, body) {
  test(name, async () => {
    try {
      await body();
    } catch (error) {
      if (!(await browser.crashed())) throw error;
      console.log(`# WebKit's page crashed in "${name}" (${error.message}): played again in a new WebKit`);
      await browser.close();
      browser = await startWebKit();
      await body();
    }
  });
}

describe('the game in WebKitGTK', () => {
  webkitTest('shows the native title frame with the keyboard on the canvas', async () => {
    await openGame();
    assert.equal(differingPixels(golden, await canvasPng('title')), 0);
    assert.equal(await browser.evaluate(() => document.activeElement?.id), 'canvas');
  });

  webkitTest('a game played by key actions gives the native frames, frame for frame', async () => {
    await openGame();
    await holdKey('KeyZ');
    await holdKey('ArrowDown', 20);
    await browser.keys([{ type: 'keyDown', value: kKeys.KeyZ }]);
    for (let i = 0; i < 3; ++i) await holdKey('KeyX', 30);
    await holdKey('ArrowRight', 40);
    await browser.keys([{ type: 'keyUp', value: kKeys.KeyZ }]);
    await holdKey('ArrowUp', 30);
    await quit();
    const held = await browser.evaluate(() => window.Module.trace.filter((line) => line.startsWith('k')).join('\n'));
    for (const code of [44, 45, 208, 205, 200, 1]) assert.match(held, new RegExp(`\\b${code}\\b`), `the game saw key ${code}`);
    const equal = await replayNatively('played');
    assert.ok(equal > 200, `${equal} frames`);
  });

  webkitTest('under a strict security policy the page plays', async () => {
    const strict = await serveFolder(path.resolve(site), kStrictPolicy);
    try {
      await openGame(strict.url);
      assert.equal(differingPixels(golden, await canvasPng('strict-policy')), 0);
    } finally {
      await strict.close();
    }
  });

  // The page's own files that do not arrive leave words that say what to do, not a white page.
  for (const [what, options, bare] of [
    ['served at the folder\'s address without its trailing slash', { prefix: '/games/teperino/', bare: true }, true],
    ['its style missing', { spoil: (wanted) => (/^\/page\.[0-9a-f]+\.css$/.test(wanted) ? 'missing' : undefined) }],
    ['its script missing', { spoil: (wanted) => (/^\/page\.[0-9a-f]+\.js$/.test(wanted) ? 'missing' : undefined) }],
  ]) {
    webkitTest(`${what}, the page says what to do`, async () => {
      const spoiled = await serveFolder(path.resolve(site), kStrictPolicy, options);
      try {
        await browser.goto(bare ? spoiled.url.slice(0, -1) : spoiled.url);
        await browser.waitFor(() => {
          const stuck = document.getElementById('stuck');
          const style = getComputedStyle(stuck);
          return style.display !== 'none' && style.visibility === 'visible' && stuck.getBoundingClientRect().height > 0;
        }, undefined, 30000);
        assert.match(await browser.evaluate(() => document.getElementById('stuck').innerText), /does not end in \/, add one/);
        if (bare) await browser.screenshot(path.join(process.env.TEPERINO_SHOTS ?? work, 'bare-address-webkit.png'));
      } finally {
        await spoiled.close();
      }
    });
  }

  webkitTest('the licence\'s link opens in a new tab and leaves the game where it was', async () => {
    await openGame();
    await quit();
    const address = await browser.evaluate(() => location.href);
    const before = await browser.windows();
    await browser.click(await browser.element('#bar a[href]'));
    await until(async () => (await browser.windows()).length > before.length, 'a new tab');
    assert.equal(await browser.evaluate(() => location.href), address, 'the game stays');
    assert.ok(await browser.evaluate(() => document.body.classList.contains('ended')), 'the last frame stays');
  });

  webkitTest('holds 60 steps a second', async () => {
    await openGame();
    await holdKey('KeyZ');
    await assertSixtyStepsASecond((seconds) => browser.evaluate(async (span) => {
      const times = window.Module.frameTimes;
      const first = times.length;
      await new Promise((resolve) => setTimeout(resolve, span * 1000));
      return times.slice(first);
    }, seconds), browser.pid);
  });

  webkitTest('an unfocused page pauses and resumes, and the game replays natively', async () => {
    await openGame();
    await holdKey('KeyZ');
    await browser.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
    await browser.waitFor(() => window.Module.paused === true);
    const stopped = await frames();
    await new Promise((resolve) => setTimeout(resolve, 600));
    assert.ok((await frames()) <= stopped + 1, 'no frames while paused');
    await browser.evaluate(() => window.dispatchEvent(new FocusEvent('focus')));
    await browser.waitFor(() => window.Module.paused === false);
    await waitForFrames(stopped + 20);
    await quit();
    await replayNatively('paused');
  });

  webkitTest('Escape ends the game and Enter plays again from the native title', async () => {
    await openGame();
    await holdKey('KeyZ');
    await waitForFrames((await frames()) + 30);
    await quit();
    const ended = await frames();
    await new Promise((resolve) => setTimeout(resolve, 300));
    assert.equal(await frames(), ended, 'nothing runs after the end');
    await holdKey('Enter', 0);
    await browser.waitFor(() => !document.body.classList.contains('ended'));
    await waitForFrames(ended + 2);
    assert.equal(differingPixels(golden, await canvasPng('again')), 0);
  });

  // A host's page, taller than its window, with the game in a frame of another origin.
  webkitTest('in a host\'s frame, the arrows scroll nothing after a game has ended', async () => {
    const hostFolder = tempDir('webkit-host');
    fs.writeFileSync(path.join(hostFolder, 'index.html'), `<!DOCTYPE html><meta charset="utf-8">
<link rel="icon" href="data:,"><body style="margin:0; height:3000px"><p>A game host</p>
<iframe src="${server.url}?trace" width="660" height="500" allow="fullscreen *; gamepad *" allowfullscreen></iframe>`);
    const host = await serveFolder(hostFolder);
    try {
      await browser.goto(host.url);
      await browser.waitFor(() => document.querySelector('iframe') !== null);
      const frame = await browser.element('iframe');
      await browser.frame(frame);
      await waitForFrames(2, 60000);
      await browser.frame(null);
      await browser.click(frame);
      await browser.frame(frame);
      await browser.waitFor(() => document.activeElement?.id === 'canvas');
      await quit();
      await browser.frame(null);
      for (const [name, key] of [['ArrowDown', kKeys.ArrowDown], ['End', '\uE010'], ['PageDown', '\uE00F']]) {
        await browser.keys([{ type: 'keyDown', value: key }, { type: 'keyUp', value: key }]);
        const scrolled = await browser.evaluate(() => new Promise((resolve) => {
          requestAnimationFrame(() => requestAnimationFrame(() => resolve(window.scrollY)));
        }));
        assert.equal(scrolled, 0, `${name} scrolled the host`);
      }
      await browser.frame(frame);
      assert.ok(await browser.evaluate(() => document.body.classList.contains('ended')), 'still between games');
      await browser.frame(null);
    } finally {
      await host.close();
    }
  });

  webkitTest('after one visit under a path prefix, a reload plays with the server gone', async () => {
    const prefixed = await serveFolder(path.resolve(site), {}, { prefix: '/games/teperino/' });
    await openGame(prefixed.url);
    assert.equal(await browser.evaluate(() => navigator.serviceWorker.ready.then((registration) => registration.scope)),
      prefixed.url);
    await prefixed.close();
    await openGame(prefixed.url);
    assert.equal(differingPixels(golden, await canvasPng('offline')), 0);
    await holdKey('KeyZ');
    await waitForFrames((await frames()) + 20);
  });

  webkitTest('opened as a file, index.html plays', async () => {
    await openGame(`file://${path.resolve(site)}/index.html?trace`);
    assert.equal(differingPixels(golden, await canvasPng('file')), 0);
    await holdKey('KeyZ');
    await holdKey('ArrowDown', 10);
    const held = await browser.evaluate(() => window.Module.trace.filter((line) => line.startsWith('k')).join('\n'));
    assert.match(held, /\b44\b/);
    assert.match(held, /\b208\b/);
  });
});
