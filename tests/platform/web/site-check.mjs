// The page's folder belongs together: the program's files and every script or style index.html names are
// there, each named by its own content, and the file page's script carries the served ones; the service
// worker precaches exactly the files a served page loads, each at its content's revision; the manifest's
// icons are there at their sizes; the zip for hosts holds the same files.
//   node site-check.mjs SITE [ZIP]
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { filePartsOf, precachedOf, programOf } from './site-files.mjs';

// Debian 12's node 18 has no import.meta.dirname.
const kHere = path.dirname(fileURLToPath(import.meta.url));

const [site, zip] = process.argv.slice(2);
const files = fs.readdirSync(site, { recursive: true }).filter((file) => fs.statSync(path.join(site, file)).isFile()).sort();
const read = (file) => fs.readFileSync(path.join(site, file));
const index = read('index.html').toString('utf8');
const digest = (kind, data, encoding = 'hex') => crypto.createHash(kind).update(data).digest(encoding);

// The PNG header's own width and height.
const pngSize = (data) => `${data.readUInt32BE(16)}x${data.readUInt32BE(20)}`;

describe('the page\'s folder', () => {
  test('index.html names the program\'s files, each whole and named by its content', () => {
    for (const [kind, { name, bytes, file }] of [...Object.entries(programOf(site)),
      ...filePartsOf(site).map((part) => ['file-part', part])]) {
      const data = fs.readFileSync(file);
      assert.equal(data.length, bytes, kind);
      assert.match(name, /^teperino(-file(-part)?)?\.[0-9a-f]{12}\.(js|wasm|data)$/, kind);
      assert.equal(name.split('.')[1], digest('sha256', data).slice(0, 12), kind);
    }
  });

  test('the parts for a page that may not fetch carry the served wasm and packed files, and its script runs them', () => {
    const { program, wasm, data, 'file-program': fileProgram } = programOf(site);
    const parts = filePartsOf(site);
    assert.ok(parts.length >= 8, `${parts.length} parts: enough for the bar to move`);
    const inside = Buffer.concat(parts.map(({ file }, index) => {
      const found = fs.readFileSync(file, 'utf8').match(/^\(self\.teperinoParts = self\.teperinoParts \|\| \[\]\)\[(\d+)\] = "([A-Za-z0-9+/=]+)";\n$/);
      assert.ok(found, `${file} is one part`);
      assert.equal(Number(found[1]), index, `${file} is part ${index}`);
      return Buffer.from(found[2], 'base64');
    }));
    const wasmBytes = fs.readFileSync(wasm.file);
    assert.ok(inside.subarray(0, wasmBytes.length).equals(wasmBytes), 'the wasm');
    assert.ok(inside.subarray(wasmBytes.length).equals(fs.readFileSync(data.file)), 'the packed files');
    const carried = fs.readFileSync(fileProgram.file, 'utf8');
    assert.match(carried, new RegExp(`slice\\(0, ${wasmBytes.length}\\)`), 'the wasm taken at its length');
    assert.ok(carried.endsWith(fs.readFileSync(program.file, 'utf8')), 'the script');
  });

  test('the script carries nothing that changes from one link to the next, so a rebuild keeps its name', () => {
    const { program, data } = programOf(site);
    const ids = [...fs.readFileSync(program.file, 'utf8').matchAll(/"package_uuid":"([^"]*)"/g)].map((match) => match[1]);
    // emscripten 3.1.6's packer stamps a random id, which make-site replaces; 3.1.69's stamps none.
    const expected = ids.length === 0 ? [] : [digest('sha256', fs.readFileSync(data.file)).slice(0, 12)];
    assert.deepEqual(ids, expected, 'the packer\'s id is the data\'s hash');
  });

  test('every file index.html and its own script refer to is in the folder, a hashed one with its own content', () => {
    const fileNames = (text) => [...text.matchAll(/"([\w.-]+\.(?:js|css|png|webmanifest|txt|wasm|data))"/g)].map((match) => match[1]);
    const pageScript = fileNames(index).find((name) => /^page\.[0-9a-f]{12}\.js$/.test(name));
    assert.ok(pageScript, 'index.html loads the page\'s own script');
    const named = [...fileNames(index), ...fileNames(read(pageScript).toString('utf8'))];
    assert.ok(named.includes('manifest.webmanifest') && named.includes('IPA_Font_License.txt'), named.join(' '));
    for (const name of new Set(named)) {
      assert.ok(files.includes(name), `${name} is in the folder`);
      const hashed = name.match(/\.([0-9a-f]{12})\.\w+$/);
      if (hashed) assert.equal(hashed[1], digest('sha256', read(name)).slice(0, 12), `${name} holds what its name says`);
    }
  });

  test('the service worker precaches every file a served page loads at its content\'s revision', () => {
    const worker = read('sw.js').toString('utf8');
    const entries = precachedOf(site);
    const fileOnly = [programOf(site)['file-program'], ...filePartsOf(site)].map(({ name }) => name);
    assert.deepEqual(entries.map((entry) => entry.url).sort(), files.filter((file) => file !== 'sw.js' && !fileOnly.includes(file)));
    for (const { url, revision, integrity } of entries) {
      if (/\.[0-9a-f]{12}\./.test(url)) assert.equal(revision, null, `${url}: its name is its revision`);
      else assert.equal(revision, digest('md5', read(url)), `${url}'s revision`);
      // What lets the worker fetch and cache again a file the cache has lost; index.html, which a host may
      // rewrite on the way, goes without.
      const expected = url === 'index.html' ? undefined : `sha384-${digest('sha384', read(url), 'base64')}`;
      assert.equal(integrity, expected, `${url}'s integrity`);
    }
    assert.ok(!worker.includes('importScripts('), 'the runtime is inlined, nothing loaded from elsewhere');
  });

  test('the manifest makes an app of the page, its icons at their sizes', () => {
    const manifest = JSON.parse(read('manifest.webmanifest'));
    assert.equal(manifest.name, 'テペリノ');
    assert.ok(manifest.short_name);
    assert.equal(manifest.lang, 'ja');
    assert.equal(manifest.start_url, './');
    assert.equal(manifest.scope, './');
    assert.equal(manifest.display, 'fullscreen');
    assert.ok(manifest.display_override.indexOf('standalone') > manifest.display_override.indexOf('fullscreen'));
    assert.equal(manifest.background_color, '#000000');
    assert.equal(manifest.theme_color, '#000000');
    for (const icon of manifest.icons) {
      assert.equal(pngSize(read(icon.src)), icon.sizes, icon.src);
    }
    for (const [size, purpose] of [['192x192', 'any'], ['512x512', 'any'], ['512x512', 'maskable']]) {
      assert.ok(manifest.icons.some((icon) => icon.sizes === size && icon.purpose === purpose), `${size} ${purpose}`);
    }
  });

  test('the page tells players nothing meant for whoever builds it', () => {
    const text = index.replace(/<(script|style)[^>]*>[\s\S]*?<\/\1>/g, '').replace(/<[^>]+>/g, ' ');
    assert.doesNotMatch(text, /tools\/|--[a-z]|\bbuild with\b/i);
    assert.match(index, /<span [^>]*lang="en"[^>]*><span class="prose">Text: /, 'the English text says it is English');
    assert.match(index, /<meta name="description" content="[^"]{40,}">/, 'a search engine is told what the page is');
  });

  test('the licence says it is UTF-8 whatever the server sends', () => {
    assert.deepEqual([...read('IPA_Font_License.txt').subarray(0, 3)], [0xef, 0xbb, 0xbf]);
  });

  test('the zip for game hosts holds the folder, index.html at its root', { skip: !zip && 'no zip given' }, () => {
    const listing = JSON.parse(execFileSync('/usr/bin/python3', ['-c', `
import hashlib, json, sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as archive:
    print(json.dumps({name: hashlib.sha256(archive.read(name)).hexdigest() for name in archive.namelist()}))
`, zip], { encoding: 'utf8' }));
    assert.deepEqual(Object.keys(listing).sort(), files);
    for (const file of files) assert.equal(listing[file], digest('sha256', read(file)), file);
  });

  // A checkout, a build and a copy all set the files' times: the zip takes none of them.
  test('the zip is the same bytes from a copy of the folder whose every file has another time', { skip: !zip && 'no zip given' }, () => {
    const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'teperino-site-copy-'));
    const copy = path.join(scratch, 'site');
    try {
      fs.cpSync(site, copy, { recursive: true });
      const then = new Date('2001-02-03T04:05:06Z');
      for (const file of files) fs.utimesSync(path.join(copy, file), then, then);
      const again = path.join(scratch, 'again.zip');
      // The build's one time (SOURCE_DATE_EPOCH, else its commit's) is the shipped zip's: taken from it.
      const epoch = execFileSync('/usr/bin/python3', ['-c', `import calendar, sys, zipfile
print(calendar.timegm(zipfile.ZipFile(sys.argv[1]).infolist()[0].date_time + (0, 0, 0)))`, zip], { encoding: 'utf8' }).trim();
      execFileSync('/usr/bin/python3', [path.join(kHere, '../../../dist/make-zip.py'), '--contents', again, copy],
        { env: { ...process.env, SOURCE_DATE_EPOCH: epoch } });
      assert.ok(fs.readFileSync(again).equals(fs.readFileSync(zip)), 'the zip made again differs');
    } finally {
      fs.rmSync(scratch, { recursive: true, force: true });
    }
  });
});
