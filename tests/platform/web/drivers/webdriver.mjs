// WebKitGTK driven over W3C WebDriver in plain HTTP requests: Debian's WebKitWebDriver starts its
// MiniBrowser under an Xvfb display of our own. Only what the tests use: navigate, reload, run a script,
// key actions, a click on an element, a frame to run scripts in, and the windows (tabs) to switch between.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';

const kMiniBrowser = process.env.TEPERINO_MINIBROWSER ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// W3C key values for the keys the game reads.
export const kKeys = {
  KeyA: 'a', KeyZ: 'z', KeyX: 'x', Enter: '\uE007', Escape: '\uE00C', ' ': ' ', Tab: '\uE004',
  ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
  PageDown: '\uE00F', End: '\uE010',
};

const freePort = () => new Promise((resolve, reject) => {
  const probe = net.createServer();
  probe.once('error', reject);
  probe.listen(0, '127.0.0.1', () => {
    const { port } = probe.address();
    probe.close(() => resolve(port));
  });
});

export async function until(check, what, timeout = 30000) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

// No call waits longer than this: a page that crashed or hung must fail its test, not hold the run.
const kCallTimeoutMs = 120000;

// Xvfb picks a free display and says which on a descriptor; the driver and its browser are our children.
// What each of them says goes to a file in the session's folder, named in every failed call.

export async function startWebKit() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'teperino-xvfb-'));
  const displayFile = path.join(folder, 'display');
  const displayFd = fs.openSync(displayFile, 'w');
  const xvfbLog = path.join(folder, 'xvfb.log');
  const xvfbLogFd = fs.openSync(xvfbLog, 'w');
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', xvfbLogFd, xvfbLogFd, displayFd] });
  fs.closeSync(displayFd);
  fs.closeSync(xvfbLogFd);
  // The display going away takes the browser with it: every later call says so first.
  let displayGone = '';
  xvfb.once('exit', (code, signal) => { displayGone = `the display (Xvfb) ended with ${signal ?? code}, see ${xvfbLog}; `; });
  const display = await until(() => fs.readFileSync(displayFile, 'utf8').trim(), 'Xvfb\'s display');
  const port = await freePort();
  // What the driver and its browser say goes to a file, named in every failed call: a crash says why there.
  const driverLog = path.join(folder, 'webkitwebdriver.log');
  const logFd = fs.openSync(driverLog, 'w');
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], {
    stdio: ['ignore', logFd, logFd], env: { ...process.env, DISPLAY: `:${display}` },
  });
  fs.closeSync(logFd);
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, route, body, timeout = kCallTimeoutMs) => {
    const failed = (why) => new Error(`${displayGone}WebDriver ${method} ${route}: ${why} (${driverLog})`);
    const response = await fetch(base + route, {
      method, headers: { 'Content-Type': 'application/json' }, body: body && JSON.stringify(body),
      signal: AbortSignal.timeout(timeout),
    }).catch((error) => { throw failed(error.message); });
    const answer = await response.json();
    if (!response.ok) {
      throw failed(`${answer.value?.error}: ${answer.value?.message}`);
    }
    return answer.value;
  };
  await until(() => call('GET', '/status').then((status) => status.ready, () => false), 'WebKitWebDriver');
  const { sessionId } = await call('POST', '/session', {
    capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: kMiniBrowser, args: ['--automation'] } } },
  });
  const session = `/session/${sessionId}`;
  const browser = {
    // The driver's process, above the browser's and its page's.
    pid: driver.pid,
    goto: (url) => call('POST', `${session}/url`, { url }),
    reload: () => call('POST', `${session}/refresh`, {}),
    // A function's source and its arguments, run in the page; a promise it returns is awaited, and what it
    // throws is thrown here.
    evaluate: async (fn, ...args) => {
      const answer = await call('POST', `${session}/execute/async`, {
        script: `const done = arguments[arguments.length - 1];
          Promise.resolve().then(() => (${fn}).apply(null, Array.from(arguments).slice(0, -1)))
            .then((value) => done({ value }), (e) => done({ thrown: String(e) }));`,
        args,
      });
      if (answer && 'thrown' in answer) throw new Error(`in the page: ${answer.thrown}`);
      return answer?.value;
    },
    keys: (actions) => call('POST', `${session}/actions`, { actions: [{ type: 'key', id: 'keyboard', actions }] }),
    actions: (actions) => call('POST', `${session}/actions`, { actions }),
    // The first element a CSS selector finds, as WebDriver names it.
    element: (selector) => call('POST', `${session}/element`, { using: 'css selector', value: selector }),
    // A mouse click at an element's centre.
    click: (element) => call('POST', `${session}/actions`, { actions: [{
      type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions: [
        { type: 'pointerMove', origin: element, x: 0, y: 0 }, { type: 'pointerDown', button: 0 },
        { type: 'pointerUp', button: 0 }],
    }] }),
    // Scripts run in a frame of the page from now on (an element naming an iframe), or in the page again (null).
    frame: (element) => call('POST', `${session}/frame`, { id: element }),
    releaseAll: () => call('DELETE', `${session}/actions`),
    // The browser's windows and tabs, as WebDriver names them.
    windows: () => call('GET', `${session}/window/handles`),
    // The window (tab) that the calls go to from now on, by its handle; the one they go to now, and its closing.
    window: (handle) => call('POST', `${session}/window`, { handle }),
    currentWindow: () => call('GET', `${session}/window`),
    closeWindow: () => call('DELETE', `${session}/window`),
    // The page's viewport as a PNG file.
    screenshot: async (file) => fs.writeFileSync(file, Buffer.from(await call('GET', `${session}/screenshot`), 'base64')),
    // Whether the page went down with its web process: the driver has ended the session.
    crashed: () => call('GET', `${session}/url`).then(() => false, (error) => /invalid session id/.test(error.message)),
    waitFor: (fn, arg, timeout = 30000) => until(() => browser.evaluate(fn, arg), `${fn}`, timeout),
    close: async () => {
      await call('DELETE', session, undefined, 10000).catch(() => {});
      driver.kill();
      xvfb.kill();
    },
  };
  return browser;
}
