// The browser build in WebKitGTK (Safari's engine) over WebDriver: every scenario of scenarios.mjs that
// WebKit can play, the game's and the app's, in one MiniBrowser on an Xvfb display of its own.
//   node webkit-test.mjs SITE ZIP REPLAY GOLDEN_DIR
import path from 'node:path';
import { after, before, describe } from 'node:test';

import { webkitEngine } from './drivers/webkit.mjs';
import { serveFolder, tempDir } from './harness.mjs';
import { playScenarios } from './scenarios.mjs';

const [site, zip, replay, goldenDir] = process.argv.slice(2);
if (!site || !zip || !replay || !goldenDir) {
  console.error('usage: webkit-test.mjs SITE ZIP REPLAY GOLDEN_DIR');
  process.exit(2);
}
const work = tempDir('web-webkit');
const context = {
  site: path.resolve(site), zip, replay, work, golden: path.join(goldenDir, 'title.png'),
  shots: process.env.TEPERINO_SHOTS ?? work,
};
const engine = webkitEngine();

before(async () => {
  await engine.start();
  context.server = await serveFolder(context.site);
});

after(async () => {
  await engine.stop();
  await context.server?.close();
});

describe('the game in WebKitGTK', () => playScenarios(['game', 'app'], engine, context));
