// The browser build in a real browser, played by real key events: the scenarios every engine plays
// (scenarios.mjs, suite "game": the native frames, pacing, pause, play again, the title's waits, keys kept
// from the browser, a strict policy, the page's own files or program missing or cut short, a broken picture
// or face), and what needs puppeteer's page: scale, full screen, Tab, the bar at a game's end, a screen
// reader, pads, a start in several tasks.
//   node browser-test.mjs chromium|firefox SITE REPLAY GOLDEN_DIR
// SITE is the page's folder (tools/web), REPLAY the native teperino-replay (run in its own directory, beside
// the pictures), GOLDEN_DIR the golden frames as the native build draws them
// (the test offscreen-frames makes them).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';

import {
  accessibilityFindings, apart, boxOf, browserOnSite, within, collectConsole, differingPixels, frames, holdKey, keyCodes, keyLines, magick,
  replayNatively as replayWith, stubGamepads, tempDir, waitFor, waitForFrames,
} from './harness.mjs';
import { puppeteerEngine } from './drivers/puppeteer.mjs';
import { playScenarios } from './scenarios.mjs';

const [which, site, replay, goldenDir] = process.argv.slice(2);
if (!which || !site || !replay || !goldenDir) {
  console.error('usage: browser-test.mjs chromium|firefox SITE REPLAY GOLDEN_DIR');
  process.exit(2);
}
if (!fs.existsSync(path.join(site, 'index.html'))) {
  console.error(`no browser build in ${site}: make it with tools/web`);
  process.exit(1);
}
const work = tempDir(`web-${which}`);
const golden = path.join(goldenDir, 'title.png');
const golden2x = path.join(work, 'title-2x.png');
magick(golden, '-sample', '200%', golden2x);

const session = browserOnSite(which, site);
// What the shared scenarios play with; their screenshots to look at go to TEPERINO_SHOTS, else the test's folder.
const scenarios = {
  site: path.resolve(site), replay, work, golden, shots: process.env.TEPERINO_SHOTS ?? work,
  get server() { return session.server; },
};

// A fresh page on the game, its title on screen; query "trace" asks the page to record the game.
async function openGame({ query = '?trace', viewport = { width: 640, height: 480 }, url, prepare } = {}) {
  const page = await session.browser.newPage();
  await page.setViewport(viewport);
  if (prepare) await prepare(page);
  const lines = collectConsole(page);
  await page.goto((url ?? session.server.url) + query);
  await waitForFrames(page, 2);
  if (kZ === undefined) {
    ({ Escape: kEscape, KeyZ: kZ, KeyX: kX, ArrowUp: kUp, ArrowLeft: kLeft, ArrowRight: kRight, ArrowDown: kDown } =
      await keyCodes(page));
  }
  return { page, lines };
}

// Replays the page's record natively; the frames must all be equal.
const replayNatively = (trace, name) => replayWith(replay, work, trace, name);

const trace = (page) => page.evaluate(() => window.Module.trace.slice());

// Escape ends the game: no frame follows to wait for, only the page's "ended".
async function quit(page) {
  await page.keyboard.down('Escape');
  await waitFor(page, () => document.body.classList.contains('ended'));
  await page.keyboard.up('Escape');
}

// Set-1 codes, as the game's key table has them: asked of the page once it runs.
let kEscape;
let kZ;
let kX;
let kUp;
let kLeft;
let kRight;
let kDown;

describe(`the game in ${which}`, () => {
  playScenarios(['game'], puppeteerEngine(which, () => session.browser), scenarios);

  test('devicePixelRatio 2: every game pixel a sharp 2x2 block', async () => {
    const { page } = await openGame({ query: '', viewport: { width: 640, height: 480, deviceScaleFactor: 2 } });
    const shot = path.join(work, 'dpr2.png');
    await page.screenshot({ path: shot });
    assert.equal(magick(shot, '-format', '%wx%h', 'info:'), '1280x960');
    assert.equal(differingPixels(golden2x, shot), 0);
    await page.close();
  });

  test('a 1920x1080 viewport shows the 2x picture centred on black', async () => {
    const { page } = await openGame({ query: '', viewport: { width: 1920, height: 1080 } });
    const shot = path.join(work, 'hd.png');
    await page.screenshot({ path: shot });
    const picture = path.join(work, 'hd-picture.png');
    magick(shot, '-crop', '1280x960+320+60', '+repage', picture);
    assert.equal(differingPixels(golden2x, picture), 0);
    for (const strip of ['1920x60+0+0', '320x960+0+60', '320x960+1600+60']) {
      // Without the alpha channel, which ImageMagick 7 (Debian 13) counts in %[max]: a Firefox shot has one.
      assert.equal(magick(shot, '-crop', strip, '+repage', '-alpha', 'off', '-format', '%[max]', 'info:'), '0',
        `black at ${strip}`);
    }
    await page.close();
  });

  test('a 500x400 viewport shows the whole frame, scaled down, not cropped', async () => {
    const { page } = await openGame({ query: '', viewport: { width: 500, height: 400 } });
    const box = await page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().toJSON());
    assert.deepEqual([box.left, box.top, box.width, box.height], [0, 12, 500, 375]);
    assert.equal(await page.evaluate(() => document.scrollingElement.scrollTop), 0);
    await page.close();
  });

  // Each game pixel a block of whole device pixels at every ratio, none wider than its neighbours, and
  // no edge column blended with the black around it.
  test('the pixel grid holds at devicePixelRatio 1, 1.25, 1.5, 2, 2.625 and 3', async () => {
    for (const ratio of [1, 1.25, 1.5, 2, 2.625, 3]) {
      const { page } = await openGame({ query: '', viewport: { width: 1366, height: 768, deviceScaleFactor: ratio } });
      const shown = await page.evaluate(() => {
        const box = document.getElementById('canvas').getBoundingClientRect();
        const r = window.devicePixelRatio;
        return { ratio: r, x: box.left * r, y: box.top * r, width: box.width * r, height: box.height * r };
      });
      assert.equal(shown.ratio, ratio, 'the browser took the ratio');
      const scale = Math.round(shown.width / 640);
      // Firefox lays out in sixtieths of a CSS pixel: whole to within a twentieth of a device pixel.
      for (const edge of ['x', 'y', 'width', 'height']) {
        assert.ok(Math.abs(shown[edge] - Math.round(shown[edge])) < 0.05, `${ratio}: ${edge} ${shown[edge]} whole`);
      }
      const shot = path.join(work, `ratio-${ratio}.png`);
      await page.screenshot({ path: shot });
      const [x, y] = [Math.round(shown.x), Math.round(shown.y)];
      const picture = path.join(work, `ratio-${ratio}-picture.png`);
      magick(shot, '-crop', `${640 * scale}x${480 * scale}+${x}+${y}`, '+repage', picture);
      const expected = path.join(work, `title-${scale}x.png`);
      magick(golden, '-sample', `${scale * 100}%`, expected);
      assert.equal(differingPixels(expected, picture), 0, `${ratio}: the title at ${scale}x`);
      for (const strip of [`1x${480 * scale}+${x - 1}+${y}`, `1x${480 * scale}+${x + 640 * scale}+${y}`]) {
        assert.equal(magick(shot, '-crop', strip, '+repage', '-alpha', 'off', '-format', '%[max]', 'info:'), '0',
          `${ratio}: black at ${strip}`);
      }
      await page.close();
    }
  });

  test('keys reach the game after a click on the margin and after Tab', async () => {
    const { page } = await openGame({ viewport: { width: 1920, height: 1080 } });
    await holdKey(page, 'KeyZ');
    await page.mouse.click(20, 20);  // the black beside the frame
    assert.notEqual(await page.evaluate(() => document.activeElement?.id), 'canvas', 'the focus left the frame');
    await holdKey(page, 'ArrowUp');
    await page.keyboard.press('Tab');
    await holdKey(page, 'KeyX');
    await quit(page);
    const samples = keyLines(await trace(page));
    assert.ok(samples.some((held) => held.includes(kUp)), 'Up heard after the click');
    assert.ok(samples.some((held) => held.includes(kX)), 'X heard after Tab');
    replayNatively(await trace(page), 'unfocused');
    await page.close();
  });

  test('Tab reaches only controls that show, each with a ring', async () => {
    let { page } = await openGame({ query: '' });
    const focused = () => page.evaluate(() => {
      const element = document.activeElement;
      const style = getComputedStyle(element);
      return { id: element.id || element.tagName, visible: style.visibility === 'visible' &&
               Number(getComputedStyle(document.getElementById('bar')).opacity) > 0, outline: style.outlineStyle };
    });
    for (let i = 0; i < 3; ++i) {
      await page.keyboard.press('Tab');
      const now = await focused();
      assert.ok(now.id === 'canvas' || now.id === 'BODY', `Tab reached the hidden ${now.id}`);
    }
    await page.close();
    // A fresh page, its focus never passed to the browser's own controls: the shown bar is reached.
    ({ page } = await openGame());
    await page.mouse.move(100, 100);
    await page.mouse.move(120, 110);
    await waitFor(page, () => !document.body.classList.contains('quiet'));
    await page.keyboard.press('Tab');
    await waitFor(page, () => Number(getComputedStyle(document.getElementById('bar')).opacity) === 1);
    const shown = await focused();
    assert.equal(shown.id, 'full', 'the shown bar is reached');
    assert.ok(shown.visible && shown.outline !== 'none', `with a ring: ${JSON.stringify(shown)}`);
    // Its Enter is the button's own: full screen, and the game never holds the key.
    const { Enter: kReturn } = await keyCodes(page);
    await holdKey(page, 'Enter');
    await waitFor(page, () => document.fullscreenElement?.id === 'game');
    assert.ok(!keyLines(await trace(page)).some((held) => held.includes(kReturn)), 'the game heard Enter');
    await page.close();
  });

  test('full screen by F11, Alt+Enter and the button, at a whole multiple', async () => {
    // The Keyboard Lock API, recorded: headless browsers have none or ignore it.
    const { page } = await openGame({ query: '', prepare: (p) => p.evaluateOnNewDocument(() => {
      Object.defineProperty(Navigator.prototype, 'keyboard', { configurable: true, get: () => ({
        lock: (keys) => { window.lockedKeys = keys; return Promise.resolve(); },
        unlock: () => { window.lockedKeys = null; },
      }) });
    }) });
    const fullScreen = () => page.evaluate(() => document.fullscreenElement?.id ?? null);
    await page.keyboard.press('F11');
    await waitFor(page, () => document.fullscreenElement?.id === 'game');
    // Its controls are inside what shows, and Escape is held for the game where the browser lets it.
    assert.ok(await page.evaluate(() => ['full', 'again'].every((id) => document.fullscreenElement.contains(
      document.getElementById(id)))), 'the bar shows in full screen');
    await waitFor(page, () => window.lockedKeys?.join() === 'Escape');
    const layout = await page.evaluate(() => {
      const ratio = window.devicePixelRatio;
      const game = document.getElementById('game');
      const canvas = document.getElementById('canvas');
      const width = game.clientWidth * ratio;
      const height = game.clientHeight * ratio;
      return { decided: window.Module._teperino_frame_width(width, height, ratio),
               shown: canvas.getBoundingClientRect().width * ratio };
    });
    assert.equal(layout.decided % 640, 0, 'a whole multiple on a desktop');
    assert.equal(layout.shown, layout.decided);
    await page.keyboard.down('Alt');
    await page.keyboard.press('Enter');
    await page.keyboard.up('Alt');
    await waitFor(page, () => document.fullscreenElement === null);
    await waitFor(page, () => window.lockedKeys === null);
    await page.click('#full');
    await waitFor(page, () => document.fullscreenElement?.id === 'game');
    assert.equal(await fullScreen(), 'game');
    assert.equal(await page.evaluate(() => document.activeElement?.id), 'canvas');
    await page.close();
  });

  // A host's 640x480 frame leaves no band at all: the last frame then fits above the bar, and takes its
  // size back for the next game.
  test('a game\'s end shows the bar beside the last frame, never over it, at every size', async () => {
    for (const viewport of [{ width: 640, height: 480 }, { width: 500, height: 400 },
                            { width: 1024, height: 768, deviceScaleFactor: 2 }, { width: 1920, height: 1080 }]) {
      const { page } = await openGame({ query: '', viewport });
      const screen = { left: 0, top: 0, right: viewport.width, bottom: viewport.height };
      const playing = await boxOf(page, '#canvas');
      // The keys' hint, where the band below the frame has room for it; the bar takes that room at the end.
      const hint = await boxOf(page, '#hint');
      assert.ok(hint.height === 0 || (apart(hint, playing) && within(hint, screen)), `the hint ${JSON.stringify(hint)} off the frame`);
      if (viewport.width === 1920) assert.ok(hint.height > 0, 'the keys told under the frame');
      await quit(page);
      assert.equal((await boxOf(page, '#hint')).height, 0, 'no hint once the game has ended');
      const [frame, bar, again] = [await boxOf(page, '#canvas'), await boxOf(page, '#bar'), await boxOf(page, '#again')];
      const size = `${viewport.width}x${viewport.height}`;
      assert.ok(apart(frame, bar), `${size}: the bar ${JSON.stringify(bar)} off the frame ${JSON.stringify(frame)}`);
      assert.ok(within(frame, screen) && within(bar, screen), `${size}: both on the screen`);
      assert.ok(again.width > 0 && within(again, bar), `${size}: もう一度 shows in the bar`);
      assert.ok(frame.width >= playing.width * 0.8, `${size}: the frame kept most of its size`);
      await page.keyboard.press('Enter');
      await waitFor(page, () => !document.body.classList.contains('ended'));
      assert.deepEqual(await boxOf(page, '#canvas'), playing, `${size}: the next game at the size before`);
      await page.close();
    }
  });

  test('a screen reader is told the screen, the entry under the cursor and the end; axe finds nothing', async () => {
    let { page } = await openGame({ query: '' });
    const said = (words) => waitFor(page, (w) => document.getElementById('said').textContent === w, words);
    await said('ムゾラキ: はじめる (Z)');
    assert.deepEqual(await accessibilityFindings(page), [], 'at the title');
    await page.keyboard.down('ArrowDown');
    await said('ムゾラキ: やめる (Z)');
    await page.keyboard.up('ArrowDown');
    await page.close();
    ({ page } = await openGame({ query: '' }));
    await said('ムゾラキ: はじめる (Z)');
    await holdKey(page, 'KeyZ');
    await said('プレイ中 (playing)');
    await quit(page);
    await said('終わり (ended), score : 0, HP : 10');
    assert.deepEqual(await accessibilityFindings(page), [], 'at the end');
    assert.equal(await page.evaluate(() => document.getElementById('canvas').getAttribute('aria-describedby')), 'said');
    await page.close();
  });

  test('pads in the standard layout play as the keyboard, plugged in and pulled out while playing', async () => {
    const { page } = await openGame({ prepare: stubGamepads });
    const holdPad = async (index, state, held = 4) => {
      await page.evaluate((i, s) => window.setTestPad(i, s), index, state);
      await waitForFrames(page, (await frames(page)) + held);
    };
    await holdPad(0, { buttons: [0] }, 2);                    // south: はじめる
    await holdPad(0, { buttons: [] });
    await holdPad(0, { buttons: [15, 2] });                   // D-pad right, west
    await holdPad(1, { buttons: [12] });                      // a second pad: D-pad up, both held at once
    await holdPad(0, { axes: [-1, 0.9, 0, 0] });              // stick left and down
    await holdPad(0, null);                                   // pulled out
    await holdPad(1, null);
    const quiet = await frames(page);
    await waitForFrames(page, quiet + 4);
    await page.evaluate(() => window.setTestPad(0, { buttons: [8] }));  // back / select: quit
    await waitFor(page, () => document.body.classList.contains('ended'));
    const samples = keyLines(await trace(page));
    const seen = (...codes) => samples.some((held) => codes.every((code) => held.includes(code)));
    assert.ok(seen(kZ), 'south is Z');
    assert.ok(seen(kRight, kX), 'D-pad right and west are Right and X');
    assert.ok(seen(kRight, kX, kUp), 'two pads at once');
    assert.ok(seen(kLeft, kDown), 'the stick is the arrows');
    assert.ok(samples.some((held) => held.length === 0), 'nothing held once the pads are gone');
    assert.ok(seen(kEscape), 'back is Escape');
    await page.close();
  });

  // A slow phone's start comes in several tasks, not one long one: the program's script is evaluated in one
  // task, the wasm's instance and the runtime come in a later one, the program's main in a later one still.
  // Each step posts a message as it happens (scheduler.yield taken away, so that the page's own turns are
  // messages too, which come in order): the next step finds it delivered only if a task ended between them.
  test('the start yields between the program\'s script, the runtime and main', async () => {
    const { page } = await openGame({ prepare: (opened) => opened.evaluateOnNewDocument(() => {
      if (globalThis.Scheduler) delete Scheduler.prototype.yield;
      const steps = [];
      window.startSteps = steps;
      const step = (name) => {
        const mark = { name, before: steps.map((earlier) => `${earlier.name} ${earlier.delivered}`) };
        steps.push(mark);
        const channel = new MessageChannel();
        channel.port1.onmessage = () => { mark.delivered = true; };
        channel.port2.postMessage(null);
        mark.delivered = false;
      };
      // A hook the page set before the program's script ran is wrapped too: not every emscripten sets
      // Module's hooks again as it starts. One wrapped already is not wrapped twice.
      const wrappers = new WeakSet();
      const wrap = (module, name, label) => {
        const wrapped = (f) => {
          if (typeof f !== 'function' || wrappers.has(f)) return f;
          const wrapper = (...args) => { step(label); return f(...args); };
          wrappers.add(wrapper);
          return wrapper;
        };
        let value = wrapped(module[name]);
        Object.defineProperty(module, name, { configurable: true, get: () => value, set: (f) => { value = wrapped(f); } });
      };
      let module;
      Object.defineProperty(window, 'Module', { configurable: true, get: () => module, set: (value) => {
        if (value !== module) {
          module = value;
          wrap(module, 'instantiateWasm', 'script');
          wrap(module, 'onRuntimeInitialized', 'runtime');
        }
      } });
      // The program's main names the window first thing.
      const title = Object.getOwnPropertyDescriptor(Document.prototype, 'title');
      Object.defineProperty(document, 'title', { configurable: true, get: () => title.get.call(document),
        set: (value) => { if (!steps.some((s) => s.name === 'main')) step('main'); title.set.call(document, value); } });
    }) });
    const steps = await page.evaluate(() => window.startSteps.map(({ name, before }) => `${name} after ${before.join(', ') || 'nothing'}`));
    assert.deepEqual(steps, ['script after nothing', 'runtime after script true', 'main after script true, runtime true']);
    await page.close();
  });
});
