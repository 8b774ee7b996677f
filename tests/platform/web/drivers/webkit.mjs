// The scenarios' driver on WebKitGTK over W3C WebDriver (webdriver.mjs): the tab that drivers/puppeteer.mjs
// describes, in the one window of one MiniBrowser, each scenario's page replacing the last. WebDriver
// classic reads neither the console nor the responses (console and failedRequests are null) and runs no
// script before the page's own (no beforeLoad).
import { kKeys, startWebKit, until } from './webdriver.mjs';

export function webkitEngine() {
  let browser;
  const valueOf = (key) => {
    if (!(key in kKeys)) throw new Error(`no WebDriver value for the key ${key}`);
    return kKeys[key];
  };
  const engine = {
    name: 'webkit',
    start: async () => { browser = await startWebKit(); },
    stop: () => browser?.close(),
    pid: () => browser.pid,
    // WebKitGTK's web process sometimes stops on an assertion of its own when the machine is loaded (a trap
    // in libwebkit2gtk, in the kernel's log), and the page goes with it. Such a scenario is played once more
    // in a new WebKit and says so; a second crash, or any other failure, fails it.
    guard: async (name, body) => {
      try {
        await body();
      } catch (error) {
        if (!(await browser.crashed())) throw error;
        console.log(`# WebKit's page crashed in "${name}" (${error.message}): played again in a new WebKit`);
        await browser.close();
        browser = await startWebKit();
        await body();
      }
    },
    open: async () => {
      const home = await browser.currentWindow();
      // Where the calls go now: a window, and a frame in it (a selector) or its page (null).
      let at = { window: home, frame: null };
      const to = async (window, frame) => {
        if (at.window !== window) {
          await browser.window(window);
          at = { window, frame: null };
        }
        if (at.frame !== frame) {
          await browser.frame(null);
          if (frame) await browser.frame(await browser.element(frame));
          at.frame = frame;
        }
      };
      const viewIn = (window, frame) => {
        const evaluate = async (fn, ...args) => {
          await to(window, frame);
          return browser.evaluate(fn, ...args);
        };
        return {
          evaluate,
          waitFor: (fn, arg, timeout = 30000) => until(() => evaluate(fn, arg), `${fn}`, timeout),
          click: async (selector) => {
            await to(window, frame);
            await browser.click(await browser.element(selector));
          },
        };
      };
      // A navigation leaves any frame: the calls go to the page again.
      const navigated = async (step) => {
        await to(home, null);
        await step();
        at.frame = null;
      };
      return {
        ...viewIn(home, null),
        console: null,
        failedRequests: null,
        goto: (url) => navigated(() => browser.goto(url)),
        reload: () => navigated(() => browser.reload()),
        keyDown: (key) => browser.keys([{ type: 'keyDown', value: valueOf(key) }]),
        keyUp: (key) => browser.keys([{ type: 'keyUp', value: valueOf(key) }]),
        press: (key) => browser.keys([{ type: 'keyDown', value: valueOf(key) }, { type: 'keyUp', value: valueOf(key) }]),
        screenshot: async (file) => {
          await to(home, null);
          await browser.screenshot(file);
        },
        frame: async (selector) => viewIn(home, selector),
        tabOpenedBy: async (action, url) => {
          const before = await browser.windows();
          await action();
          const handles = await until(async () => {
            const now = await browser.windows();
            return now.length > before.length && now;
          }, 'a new tab');
          const tab = viewIn(handles.find((handle) => !before.includes(handle)), null);
          await tab.waitFor((address) => location.href === address, url);
          return {
            ...tab,
            close: async () => {
              await tab.evaluate(() => true);  // the calls go to the new tab, the one to close
              await browser.closeWindow();
              at = { window: null, frame: null };
              await to(home, null);
            },
          };
        },
        // The next scenario's page replaces this one; until then nothing runs.
        close: () => navigated(() => browser.goto('about:blank')),
      };
    },
  };
  return engine;
}
