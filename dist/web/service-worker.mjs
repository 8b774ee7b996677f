// The page's service worker, written by workbox-build with its runtime inlined: every file of the folder but
// those a served page never loads, cache-first, each with its content's revision. A new build installs its
// whole set, takes over from the next load (skipWaiting, no claim of pages already running) and drops the
// old entries, so a page is only ever served one build's files. URLs are relative to the worker, so any
// path prefix serves.
import fs from 'node:fs';
import path from 'node:path';

import { generateSW } from 'workbox-build';

// The script index.html names for a page opened from a file: a served page never loads it.
function fileOnlyScripts(site) {
  const index = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  return [...index.matchAll(/<meta name="teperino-file-program" content="([^"]+)"/g)].map((match) => match[1]);
}

export async function writeServiceWorker(site) {
  const { count, size, warnings } = await generateSW({
    globDirectory: site,
    globPatterns: ['**/*'],
    globIgnores: fileOnlyScripts(site),
    swDest: path.join(site, 'sw.js'),
    mode: 'production',
    sourcemap: false,
    inlineWorkboxRuntime: true,
    skipWaiting: true,
    clientsClaim: false,
    cleanupOutdatedCaches: true,
    maximumFileSizeToCacheInBytes: 16 * 1024 * 1024,
    dontCacheBustURLsMatching: /\.[0-9a-f]{12}\./,  // named by content already
    ignoreURLParametersMatching: [/.*/],  // ?trace and the like are the same page
    directoryIndex: 'index.html',
  });
  if (warnings.length > 0) throw new Error(`service worker: ${warnings.join('; ')}`);
  return { count, size };
}
