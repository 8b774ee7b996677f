// What the browser tests share: a static server for the page's folder, Debian's Chromium and Firefox ESR
// through puppeteer-core (never a downloaded browser), and the page's own counters to wait on.
import { execFileSync } from 'node:child_process';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

// Debian 12's node 18 has no import.meta.dirname.
const kHere = path.dirname(fileURLToPath(import.meta.url));

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.txt': 'text/plain; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// Serves a folder on 127.0.0.1 at a free port, as any static host would, with any extra headers; under a path
// prefix ("/games/teperino/") if asked, with other content types (a host that names no charset) if given,
// and from another folder once switchTo is called (a host that has put a new build up). spoil names what
// goes wrong on the way for a path: 'refuse' drops the connection unanswered (a proxy or an extension
// that blocks it), 'cut' sends the headers and half the body, then drops it, 'missing' answers 404 (an
// upload half done), a number answers that many ms late. With gzip, every body goes gzip -9, as a host that compresses would send it. With
// bare, the prefix without its trailing slash is answered with index.html, and no redirect, as many static
// hosts do. With bytesPerSecond, every body trickles at that rate, as over a slow link.
export async function serveFolder(folder, headers = {},
  { prefix = '/', types = {}, spoil = () => undefined, gzip = false, bare = false, bytesPerSecond = 0 } = {}) {
  let root = folder;
  const server = http.createServer((request, response) => {
    let whole = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    if (bare && `${whole}/` === prefix) whole = prefix;
    if (!whole.startsWith(prefix)) {
      response.writeHead(404).end();
      return;
    }
    const wanted = `/${whole.slice(prefix.length)}`;
    const spoiled = spoil(wanted);
    if (spoiled === 'refuse') {
      request.socket.destroy();
      return;
    }
    if (spoiled === 'missing') {
      response.writeHead(404).end();
      return;
    }
    const file = path.join(root, path.normalize(wanted.endsWith('/') ? `${wanted}index.html` : wanted));
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    const delay = typeof spoiled === 'number' ? spoiled : 0;
    setTimeout(() => fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      const extension = path.extname(file);
      const type = types[extension] ?? kTypes[extension] ?? 'application/octet-stream';
      if (spoiled === 'cut') {
        response.writeHead(200, { 'Content-Type': type, 'Content-Length': data.length, ...headers });
        response.write(data.subarray(0, data.length >> 1), () => setTimeout(() => request.socket.destroy(), 50));
        return;
      }
      const encoding = gzip ? { 'Content-Encoding': 'gzip' } : {};
      response.writeHead(200, { 'Content-Type': type, ...encoding, ...headers });
      const body = gzip ? zlib.gzipSync(data, { level: 9 }) : data;
      if (!bytesPerSecond) {
        response.end(body);
        return;
      }
      // A tenth of a second's bytes at a time.
      const slice = Math.max(1, Math.round(bytesPerSecond / 10));
      const trickle = (from) => {
        if (response.destroyed) return;
        if (from + slice >= body.length) {
          response.end(body.subarray(from));
          return;
        }
        response.write(body.subarray(from, from + slice));
        setTimeout(() => trickle(from + slice), 100);
      };
      trickle(0);
    }), delay);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  // A test that fails before closing its server must not keep the run alive for ever: the browser's
  // connections keep the process running while a test still talks to it, the listening server alone never.
  server.unref();
  return {
    url: `http://127.0.0.1:${server.address().port}${prefix}`,
    switchTo: (other) => { root = other; },
    close: () => new Promise((resolve) => { server.close(resolve); server.closeAllConnections(); }),
  };
}

// Chromium's sandbox cannot start as root; anyone else keeps it.
const kChromiumArgs = [
  ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
  '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--disable-background-timer-throttling',
  '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows',
];

// The browser named by the setting (TEPERINO_CHROMIUM, TEPERINO_FIREFOX), else the first of the names on
// PATH, else Debian's path.
function browserPath(setting, names, fallback) {
  if (process.env[setting]) return process.env[setting];
  for (const dir of (process.env.PATH ?? '').split(path.delimiter).filter(Boolean)) {
    for (const name of names) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {
        // not here: look further
      }
    }
  }
  return fallback;
}

// firefoxPrefs: Firefox's own settings for this browser (its forced colours, say).
export async function launch(which, { firefoxPrefs = {} } = {}) {
  if (which === 'chromium') {
    return puppeteer.launch({
      browser: 'chrome', headless: true, args: kChromiumArgs,
      executablePath: browserPath('TEPERINO_CHROMIUM', ['chromium', 'chromium-browser'], '/usr/bin/chromium'),
      userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), 'teperino-chromium-')),
    });
  }
  if (which === 'firefox') {
    return puppeteer.launch({
      browser: 'firefox', headless: true,
      executablePath: browserPath('TEPERINO_FIREFOX', ['firefox-esr', 'firefox'], '/usr/bin/firefox-esr'),
      extraPrefsFirefox: firefoxPrefs,
    });
  }
  throw new Error(`unknown browser ${which}`);
}

// The browser, and the page's folder served to it, for a test file: started before its tests, both closed
// after them. The returned object holds them as `browser` and `server` once the tests run.
export function browserOnSite(which, site) {
  const session = {};
  before(async () => {
    session.browser = await launch(which);
    session.server = await serveFolder(path.resolve(site));
  });
  after(async () => {
    await session.browser?.close();
    await session.server?.close();
  });
  return session;
}

// Polls on an interval: over WebDriver BiDi the animation-frame polling never fires.
export function waitFor(page, predicate, arg, timeout = 30000) {
  return page.waitForFunction(predicate, { polling: 10, timeout }, arg);
}

export const frames = (page) => page.evaluate(() => window.Module?.frames ?? 0);

export async function waitForFrames(page, count, timeout) {
  await waitFor(page, (n) => (window.Module?.frames ?? 0) >= n, count, timeout);
}

// Holds a key until the game has presented `held` more frames: a press the game's samples cannot miss.
export async function holdKey(page, key, held = 3) {
  const start = await frames(page);
  await page.keyboard.down(key);
  await waitForFrames(page, start + held);
  await page.keyboard.up(key);
  const released = await frames(page);
  await waitForFrames(page, released + 2);
}

// Holds a key, sent to page, until the game's record (?trace) in reader, the page or the frame the game
// runs in, shows it held in `held` samples since the press. A frame of another origin may get a key a few
// frames after the browser has taken it: the game has seen it before it is let go.
export async function holdKeyUntilSeen(page, reader, key, held = 3) {
  const code = (await keyCodes(reader))[key];
  const from = await reader.evaluate(() => window.Module.trace.length);
  await page.keyboard.down(key);
  await reader.waitForFunction((c, f, n) => window.Module.trace.slice(f)
    .filter((line) => line.startsWith('k') && line.split(' ').includes(String(c))).length >= n,
  { polling: 10, timeout: 30000 }, code, from, held).catch((error) => {
    throw new Error(`${key} (${code}) not seen held ${held} times: ${error.message}`);
  });
  await page.keyboard.up(key);
}

// The canvas as the game drew it, read back as PNG.
export async function canvasPng(page, file) {
  const url = await page.evaluate(() => document.getElementById('canvas').toDataURL('image/png'));
  fs.writeFileSync(file, Buffer.from(url.split(',')[1], 'base64'));
  return file;
}

// Pixels that differ between two pictures (ImageMagick), 0 for equal ones.
export function differingPixels(a, b) {
  try {
    execFileSync('compare', ['-metric', 'AE', a, b, 'null:'], { stdio: ['ignore', 'ignore', 'pipe'] });
    return 0;
  } catch (error) {
    const count = Number.parseFloat(String(error.stderr));
    return Number.isNaN(count) ? Infinity : count;
  }
}

export function magick(...args) {
  return execFileSync('convert', args, { encoding: 'utf8' }).trim();
}

// Every console line the page printed, kept for checks.
export function collectConsole(page) {
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => lines.push(`pageerror: ${error.message}`));
  return lines;
}

// A pad the test holds: the Gamepad API's answer replaced before the page loads, in the standard layout.
export async function stubGamepads(page) {
  await page.evaluateOnNewDocument(() => {
    const pads = [null, null, null, null];
    const make = (index, state) => ({
      id: `test pad ${index}`, index, connected: true, mapping: 'standard', timestamp: performance.now(),
      axes: state.axes ?? [0, 0, 0, 0],
      buttons: Array.from({ length: 17 }, (_, b) => {
        const pressed = (state.buttons ?? []).includes(b);
        return { pressed, touched: pressed, value: pressed ? 1 : 0 };
      }),
    });
    Object.defineProperty(Navigator.prototype, 'getGamepads', { value: () => pads.slice(), configurable: true });
    window.setTestPad = (index, state) => {
      const wasThere = pads[index] !== null;
      pads[index] = state ? make(index, state) : null;
      if (!wasThere && state) window.dispatchEvent(new Event('gamepadconnected'));
      if (wasThere && !state) window.dispatchEvent(new Event('gamepaddisconnected'));
    };
  });
}

// Boxes on the page, in CSS px: where an element lies, whether two overlap, whether one lies inside another.
export const boxOf = (page, selector) => page.evaluate((s) => {
  const r = document.querySelector(s).getBoundingClientRect();
  return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
}, selector);
// A hundredth of a px of slack: Firefox lays out in sixtieths of a px.
export const apart = (a, b) => a.right <= b.left + 0.01 || a.left >= b.right - 0.01 || a.bottom <= b.top + 0.01 ||
  a.top >= b.bottom - 0.01;
export const within = (box, area) => box.left >= area.left - 0.01 && box.top >= area.top - 0.01 &&
  box.right <= area.right + 0.01 && box.bottom <= area.bottom + 0.01;

// axe-core's findings on the page as it stands, each "rule: what it found", for the rules of WCAG 2 A and AA
// and axe's best practices.
export async function accessibilityFindings(page) {
  await page.addScriptTag({ path: path.join(kHere, 'node_modules/axe-core/axe.min.js') });
  return page.evaluate(async () => {
    const { violations } = await window.axe.run(document, {
      runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'] },
    });
    return violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
}

export function tempDir(name) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `teperino-${name}-`));
}

// The key samples of a page's record (?trace): the set-1 codes held at each.
export const keyLines = (lines) =>
  lines.filter((line) => line.startsWith('k')).map((line) => line.split(' ').slice(1).map(Number));

// The game's own set-1 code of each KeyboardEvent.code, as the page's program has it.
export const keyCodes = (page) => page.evaluate(() => {
  window.Module._teperino_tell_key_codes();
  return window.Module.keyCodes;
});

// Replays a page's record with the native teperino-replay (run beside its pictures); returns the number
// of frames found equal, every frame having to be.
export function replayNatively(replay, work, trace, name) {
  const file = path.join(work, `${name}.trace`);
  fs.writeFileSync(file, `${trace.join('\n')}\n`);
  const output = execFileSync(replay, [file], { cwd: path.dirname(replay), encoding: 'utf8' });
  if (!/frames equal/.test(output)) throw new Error(`replay of ${name}: ${output}`);
  return Number.parseInt(output, 10);
}

// The game's steps a second over a stretch of its frame times (ms, the page's clock), as measured and as
// the pacer keeps them while the browser runs. The pacer (platform/shared/FramePacer) is followed frame by
// frame: a frame up to four periods past its deadline is made up by the frames after it, which come at once;
// one later than that starts a new count, the next frame at once, and what it was late by, less that one
// period, is never made up. That is left out of the running rate where a single long gap caused it, a
// loaded machine's stall; slow frames that add up to a new count are the page's own. The time the machine
// withheld from the page (ms: runnable, but waiting for a CPU) is left out of the rate the page is held to.
export function stepRates(times, withheld = 0) {
  const period = 1000 / 60;
  const kLateFramesBeforeResync = 3;  // the pacer's
  const span = times.at(-1) - times[0];
  let stalled = 0;
  let due = times[0] + period;  // the next frame's deadline
  for (let i = 1; i < times.length; ++i) {
    const shown = times[i];
    due = Math.min(due, shown);  // none is shown before its deadline: the stretch may start while catching up
    const late = shown - due;
    if (late > (kLateFramesBeforeResync + 1) * period) {
      if (shown - times[i - 1] > 4 * period) stalled += late - period;
      due = shown;
    } else {
      due += period;
    }
  }
  const steps = times.length - 1;
  return {
    measured: (steps * 1000) / span,
    running: (steps * 1000) / (span - stalled),
    given: (steps * 1000) / (span - stalled - withheld),
    stalled,
    withheld,
    span,
  };
}

// Every thread under a process (itself and its descendants, so a browser's page processes too): the
// kernel's nanoseconds on a CPU and runnable but waiting for one (/proc/<pid>/task/<tid>/schedstat).
function threadTimes(root) {
  const children = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
    } catch { /* gone meanwhile */ }
  }
  const times = new Map();
  for (const pending = [root]; pending.length > 0;) {
    const pid = pending.pop();
    pending.push(...(children.get(pid) ?? []));
    try {
      for (const tid of fs.readdirSync(`/proc/${pid}/task`)) {
        const [run, wait] = fs.readFileSync(`/proc/${pid}/task/${tid}/schedstat`, 'utf8').split(' ').map(Number);
        times.set(`${pid}/${tid}`, { run, wait });
      }
    } catch { /* gone meanwhile */ }
  }
  return times;
}

// How long the machine kept the page's busiest thread (the one that runs the game) waiting for a CPU
// between two readings, in ms.
function withheldFromBusiest(before, after) {
  let busiest = { run: -1, wait: 0 };
  for (const [thread, now] of after) {
    const then = before.get(thread) ?? { run: 0, wait: 0 };
    const run = now.run - then.run;
    if (run > busiest.run) busiest = { run, wait: now.wait - then.wait };
  }
  return busiest.wait / 1e6;
}

// Holds the game to 60 steps a second over stretches of 8 s, given a way to read one stretch's frame times
// and the browser's process: faster is a fault at once; slower is a fault only where the machine gave the
// page its time; a stretch mostly stalled or withheld is measured again, up to three times.
export async function assertSixtyStepsASecond(stretchTimes, browserPid) {
  const readings = [];
  for (let attempt = 0; attempt < 3; ++attempt) {
    const before = browserPid ? threadTimes(browserPid) : new Map();
    const start = performance.now();
    const times = await stretchTimes(8);
    const reading = performance.now() - start;
    const after = browserPid ? threadTimes(browserPid) : new Map();
    // The readings bracket the stretch and the calls around it: the stretch's share of what was withheld.
    const rates = stepRates(times, (withheldFromBusiest(before, after) * (times.at(-1) - times[0])) / reading);
    readings.push(`${rates.measured.toFixed(2)} (${rates.running.toFixed(2)} running, ${rates.given.toFixed(2)} in the `
      + `time given, ${Math.round(rates.stalled)} ms stalled, ${Math.round(rates.withheld)} ms withheld)`);
    assert.ok(rates.measured <= 60.5, `${readings.at(-1)} steps a second: faster than 60`);
    if (rates.stalled + rates.withheld < rates.span / 2 && rates.given >= 59.5 && rates.running <= 60.5) return;
  }
  assert.fail(`steps a second: ${readings.join(', ')}`);
}

