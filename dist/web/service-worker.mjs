// The page's service worker, written by workbox-build with its runtime inlined: every file of the folder but
// those a served page never loads, cache-first, each with its content's revision. A new build installs its
// whole set, takes over from the next load (skipWaiting, no claim of pages already running) and drops the
// old entries of its own cache, so a page is only ever served one build's files. URLs are relative to the
// worker, so any path prefix serves.
// Other apps' caches are never touched: Workbox's cleanup of outdated caches takes every precache whose name
// holds the worker's scope, and the scope "https://host/" is in "https://host/b/"'s name, so a game at the
// root would delete the offline copy of any app under it on the same origin. Our cache's name never changes
// (this Workbox, this scope), so there is nothing outdated of ours to clean.
// A file that went missing from the cache (the browser cleared storage) is fetched and cached again: the
// precache repairs only entries that carry their integrity, so every file but index.html (which a host may
// rewrite on the way, and which is then only fetched) carries its SHA-384.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

import { generateSW } from 'workbox-build';

// The scripts index.html names for a page that may not fetch (a file, an opaque origin), which has no worker.
function fileOnlyScripts(site) {
  const index = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  return [...index.matchAll(/<meta name="teperino-file-(?:program|part)" content="([^"]+)"/g)].map((match) => match[1]);
}

// Each entry's integrity, read from the folder as the worker's manifest names it.
function withIntegrity(site) {
  return (entries) => ({
    manifest: entries.map((entry) => (entry.url === 'index.html' ? entry : {
      ...entry,
      integrity: `sha384-${crypto.createHash('sha384').update(fs.readFileSync(path.join(site, entry.url))).digest('base64')}`,
    })),
    warnings: [],
  });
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
    cleanupOutdatedCaches: false,
    manifestTransforms: [withIntegrity(site)],
    maximumFileSizeToCacheInBytes: 16 * 1024 * 1024,
    dontCacheBustURLsMatching: /\.[0-9a-f]{12}\./,  // named by content already
    ignoreURLParametersMatching: [/.*/],  // ?trace and the like are the same page
    directoryIndex: 'index.html',
  });
  if (warnings.length > 0) throw new Error(`service worker: ${warnings.join('; ')}`);
  return { count, size };
}
