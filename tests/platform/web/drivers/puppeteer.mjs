// The scenarios' driver on Chromium and Firefox ESR through puppeteer-core (harness.mjs launches them): a
// fresh tab for each scenario. What a tab offers, in every driver:
//   goto(url, { waitUntil }), reload(), evaluate(fn, ...args), waitFor(fn, arg, timeout), keyDown(key), keyUp(key),
//   press(key), click(selector), screenshot(file), frame(selector), tabOpenedBy(action, url), close();
//   console and failedRequests, the lines the page printed and the URLs it got an error for, or null where
//   the driver cannot read them; page, puppeteer's own page, for the checks only Chromium's CDP can make.
// Keys are named as KeyboardEvent.key or .code names them ('KeyZ', 'ArrowDown', 'Escape', ' ').
// A view (a tab, a frame in it, another tab) runs scripts: evaluate, waitFor, and click.
import { collectConsole } from '../harness.mjs';

function viewOf(target) {
  return {
    evaluate: (fn, ...args) => target.evaluate(fn, ...args),
    // Polls on an interval: over WebDriver BiDi the animation-frame polling never fires.
    waitFor: (fn, arg, timeout = 30000) => target.waitForFunction(fn, { polling: 10, timeout }, arg),
    click: (selector) => target.click(selector),
  };
}

// browserOf: the browser, once launched.
export function puppeteerEngine(which, browserOf) {
  return {
    name: which,
    pid: () => browserOf().process()?.pid,
    guard: (name, body) => body(),
    // viewport: the page's size in CSS px; beforeLoad: [fn, arg], run in every document before its scripts.
    open: async ({ viewport = { width: 640, height: 480 }, beforeLoad } = {}) => {
      const browser = browserOf();
      const page = await browser.newPage();
      await page.setViewport(viewport);
      if (beforeLoad) await page.evaluateOnNewDocument(...beforeLoad);
      const failedRequests = [];
      page.on('response', (response) => { if (response.status() >= 400) failedRequests.push(response.url()); });
      return {
        ...viewOf(page),
        page,
        console: collectConsole(page),
        failedRequests,
        goto: (url, options) => page.goto(url, options),
        reload: () => page.reload(),
        keyDown: (key) => page.keyboard.down(key),
        keyUp: (key) => page.keyboard.up(key),
        press: (key) => page.keyboard.press(key),
        screenshot: (file) => page.screenshot({ path: file }),
        frame: async (selector) => viewOf(await (await page.$(selector)).contentFrame()),
        tabOpenedBy: async (action, url) => {
          const opened = browser.waitForTarget((target) => target.url() === url, { timeout: 10000 });
          await action();
          const tab = await (await opened).page();
          return { ...viewOf(tab), close: () => tab.close() };
        },
        close: () => page.close(),
      };
    },
  };
}
