// What the web bench's scripts share: the browser tests' pinned driver and static server, and waits that poll.
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
// tools/web-bench installs the driver there with npm ci.
const harness = await import(path.join(root, 'tests/platform/web/harness.mjs'));
export const { serveFolder } = harness;

export const launch = (which) => harness.launch(which === 'Chromium' ? 'chromium' : 'firefox');

// Over WebDriver BiDi the animation-frame polling never fires, so every wait polls on an interval.
export function waitFor(page, predicate, timeout) {
  return page.waitForFunction(predicate, { polling: 100, timeout });
}
