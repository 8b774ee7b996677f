// The page's touch controls played by fingers. Chromium: a phone's mobile emulation (390x844 and 844x390
// CSS px at 3x, touch) with real touch events over CDP, several fingers at once and a cancel. Firefox:
// touch as far as its driver sends it (WebDriver BiDi touch actions: fingers down, moving, lifted, several
// at once; no cancel), on its ordinary desktop page, where the first touch shows the controls.
//   node touch-test.mjs chromium|firefox SITE REPLAY [SHOTS_DIR]
// SHOTS_DIR, if given, receives the phone's layout in both orientations as PNG.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';

import {
  accessibilityFindings, apart, boxOf, browserOnSite, collectConsole, within, frames, holdKey, keyCodes, keyLines, launch, magick,
  replayNatively, serveFolder, tempDir, waitFor, waitForFrames,
} from './harness.mjs';

const [which, site, replay, shots] = process.argv.slice(2);
if (!which || !site || !replay) {
  console.error('usage: touch-test.mjs chromium|firefox SITE REPLAY [SHOTS_DIR]');
  process.exit(2);
}
const work = tempDir(`touch-${which}`);
const kPortrait = { width: 390, height: 844 };
const kLandscape = { width: 844, height: 390 };
const kMinimumSide = 44;
// Phones and tablets as their browsers report them, in portrait: CSS px and device pixels per CSS px. Each is
// tried in both orientations; an installed app or full screen is the whole screen.
const kDevices = [
  ['iPhone SE (1st)', 320, 568, 2], ['iPhone SE', 375, 667, 2], ['iPhone 14', 390, 844, 3],
  ['iPhone 14 Pro Max', 430, 932, 3], ['Galaxy S8', 360, 740, 4], ['Android 360x640', 360, 640, 2],
  ['Android 360x640 @3', 360, 640, 3], ['Pixel 7', 412, 915, 2.625], ['Galaxy Fold, folded', 280, 653, 3],
  ['Surface Duo', 540, 720, 2.5], ['iPad mini', 768, 1024, 2], ['iPad 9th generation', 810, 1080, 2],
  ['iPad in Safari, its bars shown', 740, 1080, 2], ['iPad Pro 11', 834, 1194, 2], ['iPad Pro 12.9', 1024, 1366, 2],
  ['Galaxy Tab S7', 800, 1280, 2],
];

const session = browserOnSite(which, site);
let codes;

// The fingers on the screen, by id. Chromium takes every active point with each CDP event; Firefox one
// touch handle a finger.
function fingersFor(page) {
  if (which === 'chromium') {
    const points = new Map();
    let cdp;
    // touchEnd names the fingers that lift; the others stay down.
    const send = async (type, only) => {
      cdp ??= await page.createCDPSession();
      const touchPoints = [...points].filter(([id]) => !only || only.includes(id))
        .map(([id, { x, y }]) => ({ id, x, y, radiusX: 1, radiusY: 1, force: 1 }));
      await cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
    };
    return {
      down: async (id, x, y) => { points.set(id, { x, y }); await send('touchStart'); },
      move: async (id, x, y) => { points.set(id, { x, y }); await send('touchMove'); },
      up: async (id) => { await send('touchEnd', [id]); points.delete(id); },
      cancel: async () => { points.clear(); await send('touchCancel'); },
    };
  }
  const handles = new Map();
  return {
    down: async (id, x, y) => { handles.set(id, await page.touchscreen.touchStart(x, y)); },
    move: async (id, x, y) => { await handles.get(id).move(x, y); },
    up: async (id) => { await handles.get(id).end(); handles.delete(id); },
    cancel: null,
  };
}

async function openPage(viewport, prepare, browser = session.browser) {
  const page = await browser.newPage();
  if (prepare) await prepare(page);
  if (which === 'chromium') {
    await page.emulate({
      userAgent: await browser.userAgent(),
      viewport: { ...viewport, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
                  isLandscape: viewport.width > viewport.height },
    });
  } else {
    await page.setViewport(viewport);
  }
  const lines = collectConsole(page);
  await page.goto(`${session.server.url}?trace`);
  await waitForFrames(page, 2);
  return { page, lines };
}

// Where on the page each control sits, and the frame.
const boxes = (page) => page.evaluate(() => {
  const box = (element) => {
    const r = element.getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
  };
  const controls = {};
  for (const element of document.querySelectorAll('#touch [data-key], #touch [data-dpad]')) {
    controls[element.dataset.key ?? 'dpad'] = box(element);
  }
  return { frame: box(document.getElementById('canvas')), controls, ratio: window.devicePixelRatio,
           shown: document.body.classList.contains('touch') };
});

// Two controls that do not touch: the D-pad, Z and X are discs (a touch is taken where the disc is), the
// rest boxes.
const kRound = new Set(['dpad', 'KeyZ', 'KeyX']);
function clear(name, box, otherName, other) {
  if (!kRound.has(name) || !kRound.has(otherName)) return apart(box, other);
  const [x, y] = centre(box);
  const [ox, oy] = centre(other);
  return Math.hypot(x - ox, y - oy) >= (box.width + other.width) / 2 - 0.01;
}

// A point on the D-pad at this angle (degrees from east, counter-clockwise) and share of its radius.
function onDpad(dpad, degrees, share = 0.7) {
  const radians = (degrees * Math.PI) / 180;
  const radius = dpad.width / 2;
  return [dpad.left + radius + Math.cos(radians) * radius * share,
          dpad.top + radius - Math.sin(radians) * radius * share];
}
const centre = (box) => [box.left + box.width / 2, box.top + box.height / 2];

// The key samples the game takes while `action` runs and for `held` frames after it.
async function samplesAround(page, action, held = 4) {
  const from = await page.evaluate(() => window.Module.trace.length);
  await action();
  await waitForFrames(page, (await frames(page)) + held);
  return keyLines(await page.evaluate((n) => window.Module.trace.slice(n), from));
}
const lastSample = (samples) => [...samples.at(-1)].sort((a, b) => a - b);

describe(`touch in ${which}`, () => {
  if (which === 'chromium') {
    test('全画面 by a finger: full screen, landscape asked for, a refusal silent', async () => {
      const page = await session.browser.newPage();
      await page.emulate({ userAgent: await session.browser.userAgent(),
                           viewport: { ...kPortrait, deviceScaleFactor: 3, isMobile: true, hasTouch: true } });
      await page.evaluateOnNewDocument(() => {
        ScreenOrientation.prototype.lock = function lock(orientation) {
          window.askedOrientation = orientation;
          return Promise.reject(new DOMException('not here', 'NotSupportedError'));
        };
      });
      const lines = collectConsole(page);
      await page.goto(session.server.url);
      await waitForFrames(page, 2);
      const full = await page.evaluate(() => document.getElementById('full').getBoundingClientRect().toJSON());
      const fingers = fingersFor(page);
      await fingers.down(1, ...centre(full));
      await fingers.up(1);
      await waitFor(page, () => document.fullscreenElement?.id === 'game');
      await waitFor(page, () => window.askedOrientation === 'landscape');
      assert.ok(await page.evaluate(() => document.fullscreenElement.contains(document.getElementById('touch'))),
        'the controls show in full screen');
      await waitForFrames(page, (await frames(page)) + 2);
      const said = lines.filter((line) => !line.includes('Failed to load resource'));
      assert.deepEqual(said, [], 'nothing said of the refusal');
      await page.close();
    });

    test('a phone: the frame spans the screen, no control covers it, each at least 44 px', async () => {
      for (const [name, viewport] of [['portrait', kPortrait], ['landscape', kLandscape]]) {
        const { page } = await openPage(viewport);
        const { frame, controls, ratio, shown } = await boxes(page);
        if (shots) {
          fs.mkdirSync(shots, { recursive: true });
          await page.screenshot({ path: path.join(shots, `phone-${name}.png`) });
        }
        assert.ok(shown, `${name}: shown from load where the pointer is coarse`);
        assert.deepEqual(Object.keys(controls).sort(), ['Escape', 'KeyX', 'KeyZ', 'dpad'], name);
        if (name === 'portrait') {
          assert.equal(Math.round(frame.width * ratio), viewport.width * ratio, 'the frame spans the width');
          assert.equal(frame.top, 0, 'at the top');
        } else {
          assert.equal(Math.round(frame.width * ratio), 1280, 'a whole 2x in landscape');
          assert.ok(controls.dpad.right <= frame.left, 'the D-pad left of the frame');
          for (const key of ['KeyZ', 'KeyX', 'Escape']) {
            assert.ok(controls[key].left >= frame.right, `${key} right of it`);
          }
        }
        for (const [key, box] of Object.entries(controls)) {
          const apart = box.right <= frame.left || box.left >= frame.right || box.bottom <= frame.top ||
            box.top >= frame.bottom;
          assert.ok(apart, `${name}: ${key} does not cover the frame ${JSON.stringify({ box, frame })}`);
          assert.ok(box.left >= 0 && box.top >= 0 && box.right <= viewport.width && box.bottom <= viewport.height,
            `${name}: ${key} on screen`);
          assert.ok(box.width >= kMinimumSide && box.height >= kMinimumSide,
            `${name}: ${key} is ${box.width}x${box.height}`);
        }
        const full = await page.evaluate(() => document.getElementById('full').getBoundingClientRect().toJSON());
        assert.ok(full.width >= kMinimumSide && full.height >= kMinimumSide, '全画面 within a finger\'s reach');
        await page.close();
      }
    });

    // Every control and the bar on the screen, clear of the frame and of each other, each at least 44 px: on
    // each device in both orientations, while a game runs and once it has ended (the bar then holds more).
    test('a dozen phones and tablets, both ways round: nothing over the frame or off the screen', async () => {
      const page = await session.browser.newPage();
      const agent = await session.browser.userAgent();
      const emulate = (width, height, ratio) => page.emulate({
        userAgent: agent,
        viewport: { width, height, deviceScaleFactor: ratio, isMobile: true, hasTouch: true,
                    isLandscape: width > height },
      });
      await emulate(390, 844, 3);
      await page.goto(session.server.url);
      await waitForFrames(page, 2);
      const findings = [];
      const check = async (state) => {
        for (const [name, narrow, tall, ratio] of kDevices) {
          for (const [width, height] of [[narrow, tall], [tall, narrow]]) {
            await emulate(width, height, ratio);
            const where = `${name} ${width}x${height} ${state}`;
            // The page lays out again on the resize, or on the change of density, which the browser
            // reports in the rendering step before the next animation frame's callbacks.
            await waitFor(page, ([w, h, r]) => innerWidth === w && innerHeight === h && devicePixelRatio === r,
              [width, height, ratio]);
            await page.evaluate(() => new Promise((resolve) => {
              requestAnimationFrame(() => requestAnimationFrame(resolve));
            }));
            const { frame, controls } = await boxes(page);
            const parts = { ...controls, bar: await boxOf(page, '#bar') };
            for (const id of ['full', 'again']) {
              const button = await boxOf(page, `#${id}`);
              if (button.width > 0) parts[id] = button;
            }
            const screen = { left: 0, top: 0, right: width, bottom: height };
            if (!within(frame, screen)) findings.push(`${where}: the frame ${JSON.stringify(frame)} off the screen`);
            const names = Object.keys(parts);
            for (const [i, part] of names.entries()) {
              const box = parts[part];
              if (!within(box, screen)) findings.push(`${where}: ${part} off the screen`);
              if (!apart(box, frame)) findings.push(`${where}: ${part} over the frame`);
              if (part !== 'bar' && (box.width < kMinimumSide || box.height < kMinimumSide)) {
                findings.push(`${where}: ${part} ${box.width}x${box.height}`);
              }
              for (const other of names.slice(i + 1)) {
                const inBar = (p) => p === 'full' || p === 'again';
                if ((part === 'bar' && inBar(other)) || (inBar(part) && inBar(other))) continue;
                if (!clear(part, box, other, parts[other])) findings.push(`${where}: ${part} over ${other}`);
              }
            }
            if (shots && ((name === 'iPad mini' && width > height) || (name === 'iPhone 14' && width > height) ||
                          (name === 'iPhone SE' && state === 'ended'))) {
              fs.mkdirSync(shots, { recursive: true });
              await page.screenshot({ path: path.join(shots, `${name.replace(/\W+/g, '-')}-${width}x${height}-${state}.png`) });
            }
          }
        }
      };
      await check('playing');
      const fingers = fingersFor(page);
      await fingers.down(1, ...centre((await boxes(page)).controls.Escape));
      await waitFor(page, () => document.body.classList.contains('ended'));
      await fingers.up(1);
      await check('ended');
      assert.deepEqual(findings, []);
      await page.close();
    });

    test('a thumb that drifts off the D-pad still steers, and steers again when it slides back', async () => {
      const { page } = await openPage(kLandscape);
      codes ??= await keyCodes(page);
      const fingers = fingersFor(page);
      const { controls: { dpad } } = await boxes(page);
      const radius = dpad.width / 2;
      const held = () => page.evaluate(() => [...window.Module.touchKeys].sort());
      await fingers.down(1, ...onDpad(dpad, 0));
      await waitFor(page, () => window.Module.touchKeys.has('ArrowRight'));
      for (const [share, wanted, what] of [[1 + 6 / radius, ['ArrowRight'], '6 px past the edge'],
                                           [1.4, ['ArrowRight'], 'well past it'],
                                           [2.2, [], 'far off'], [0.7, ['ArrowRight'], 'back on']]) {
        await fingers.move(1, ...onDpad(dpad, 0, share));
        assert.deepEqual(await held(), wanted, what);
      }
      await fingers.up(1);
      // A cancel of one touch lets go of every finger's hold.
      await fingers.down(2, ...onDpad(dpad, 90));
      await fingers.down(3, ...centre((await boxes(page)).controls.KeyZ));
      await waitFor(page, () => window.Module.touchKeys.size === 2);
      await page.evaluate(() => window.dispatchEvent(new PointerEvent('pointercancel', { pointerId: 3 })));
      assert.deepEqual(await held(), [], 'a cancel lets go of all');
      await fingers.up(2);
      await fingers.up(3);
      await page.close();
    });

    test('a turn of the screen with a finger down lets go of what it held', async () => {
      const { page } = await openPage(kPortrait);
      const fingers = fingersFor(page);
      const [x, y] = centre((await boxes(page)).controls.KeyZ);
      await fingers.down(1, x, y);
      await waitFor(page, () => window.Module.touchKeys.has('KeyZ'));
      await page.emulate({ userAgent: await session.browser.userAgent(), viewport: { ...kLandscape, deviceScaleFactor: 3, isMobile: true,
                                                                hasTouch: true, isLandscape: true } });
      await waitFor(page, () => window.Module.touchKeys.size === 0);
      await fingers.move(1, x + 1, y);
      assert.equal(await page.evaluate(() => window.Module.touchKeys.size), 0, 'and the finger, moved, holds nothing');
      await fingers.up(1);
      await page.close();
    });

    test('axe finds nothing with the touch controls shown', async () => {
      const { page } = await openPage(kPortrait);
      assert.deepEqual(await accessibilityFindings(page), []);
      await page.close();
    });

    // A notch and a home bar, as a phone reports them (env(safe-area-inset-*)).
    test('the frame and the controls keep out of the safe-area insets', async () => {
      for (const [name, viewport, insets] of [['portrait', kPortrait, { top: 47, bottom: 34, left: 0, right: 0 }],
                                              ['landscape', kLandscape, { top: 0, bottom: 21, left: 47, right: 47 }]]) {
        const { page } = await openPage(viewport, async (p) => {
          const cdp = await p.createCDPSession();
          await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
        });
        const safe = { left: insets.left, top: insets.top, right: viewport.width - insets.right,
                       bottom: viewport.height - insets.bottom };
        const { frame, controls } = await boxes(page);
        const full = await page.evaluate(() => document.getElementById('full').getBoundingClientRect().toJSON());
        for (const [what, box] of [['frame', frame], ['全画面', full], ...Object.entries(controls)]) {
          const inside = box.left >= safe.left - 0.01 && box.top >= safe.top - 0.01 &&
            box.right <= safe.right + 0.01 && box.bottom <= safe.bottom + 0.01;
          assert.ok(inside, `${name}: ${what} ${JSON.stringify(box)} inside ${JSON.stringify(safe)}`);
        }
        for (const [what, box] of Object.entries(controls)) {
          const apart = box.right <= frame.left || box.left >= frame.right || box.bottom <= frame.top ||
            box.top >= frame.bottom;
          assert.ok(apart, `${name}: ${what} does not cover the frame`);
        }
        if (name === 'portrait') assert.equal(frame.width, viewport.width, 'the frame still spans the width');
        await page.close();
      }
    });
  }

  test('a game played by fingers: several at once, sliding, lifted, cancelled; replayed natively', async () => {
    const { page, lines } = await openPage(kPortrait);
    codes ??= await keyCodes(page);
    const fingers = fingersFor(page);
    if (which !== 'chromium') {
      assert.equal((await boxes(page)).shown, false, 'no controls before a touch where the pointer is fine');
      const [x, y] = centre((await boxes(page)).frame);
      await fingers.down(9, x, y);
      await fingers.up(9);
      await waitFor(page, () => document.body.classList.contains('touch'));
    }
    const { controls } = await boxes(page);
    const [zx, zy] = centre(controls.KeyZ);

    // A tap on Z starts a game.
    let samples = await samplesAround(page, async () => {
      await fingers.down(1, zx, zy);
      await waitForFrames(page, (await frames(page)) + 3);
      await fingers.up(1);
    });
    assert.ok(samples.some((held) => held.includes(codes.KeyZ)), 'the tap held Z');
    assert.deepEqual(samples.at(-1), [], 'and let it go');
    const shownFrames = await page.evaluate(() => window.Module.trace.filter((line) => line.startsWith('f')));
    assert.notEqual(shownFrames.at(-1), shownFrames[0], 'the title gave way to play');

    // Two fingers: the D-pad's up and Z, held together.
    samples = await samplesAround(page, async () => {
      await fingers.down(2, ...onDpad(controls.dpad, 90));
      await fingers.down(3, zx, zy);
    });
    assert.deepEqual(lastSample(samples), [codes.KeyZ, codes.ArrowUp].sort((a, b) => a - b), 'up and Z at once');

    // The steering finger slides round to the right without lifting: up, up and right, right.
    for (const [degrees, wanted] of [[45, ['ArrowUp', 'ArrowRight']], [0, ['ArrowRight']], [-90, ['ArrowDown']],
                                     [180, ['ArrowLeft']]]) {
      samples = await samplesAround(page, () => fingers.move(2, ...onDpad(controls.dpad, degrees)));
      const expected = [codes.KeyZ, ...wanted.map((code) => codes[code])].sort((a, b) => a - b);
      assert.deepEqual(lastSample(samples), expected, `the finger at ${degrees} degrees holds ${wanted} and Z`);
    }

    // Lifting one finger lets go of its key only; a finger that slides off its control lets go too.
    samples = await samplesAround(page, () => fingers.up(3));
    assert.deepEqual(lastSample(samples), [codes.ArrowLeft], 'Z let go, the D-pad still held');
    samples = await samplesAround(page, () => fingers.move(2, controls.dpad.right + 40, controls.dpad.top - 40));
    assert.deepEqual(samples.at(-1), [], 'the finger left the D-pad');
    await fingers.up(2);

    if (fingers.cancel) {
      samples = await samplesAround(page, async () => {
        await fingers.down(4, ...onDpad(controls.dpad, 0));
        await fingers.down(5, ...centre(controls.KeyX));
      });
      assert.deepEqual(lastSample(samples), [codes.KeyX, codes.ArrowRight].sort((a, b) => a - b), 'right and X');
      samples = await samplesAround(page, () => fingers.cancel());
      assert.deepEqual(samples.at(-1), [], 'a cancel lets go of both');
    }

    // A pinch and a double tap on the frame, a drag on the controls: the page neither scrolls nor zooms.
    const { frame } = await boxes(page);
    const [fx, fy] = centre(frame);
    await fingers.down(7, fx - 20, fy);
    await fingers.down(8, fx + 20, fy);
    for (let step = 1; step <= 5; ++step) {
      await fingers.move(7, fx - 20 - step * 20, fy - step * 10);
      await fingers.move(8, fx + 20 + step * 20, fy + step * 10);
    }
    await fingers.up(7);
    await fingers.up(8);
    for (let tap = 0; tap < 2; ++tap) {
      await fingers.down(7, fx, fy);
      await fingers.up(7);
    }
    await fingers.down(7, ...centre(controls.KeyX));
    await fingers.move(7, zx, zy - 200);
    await fingers.up(7);
    await waitForFrames(page, (await frames(page)) + 4);
    assert.deepEqual(await page.evaluate(() => [window.scrollX, window.scrollY, window.visualViewport.scale]),
      [0, 0, 1]);
    const kept = await page.evaluate(() => [...document.querySelectorAll('#touch [data-key], #touch [data-dpad]')]
      .map((element) => {
        const style = getComputedStyle(element);
        const menu = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
        element.dispatchEvent(menu);
        return [style.touchAction, style.userSelect, menu.defaultPrevented].join();
      }));
    assert.deepEqual(new Set(kept), new Set(['none,none,true']), 'no browser gesture, selection or menu on a control');

    // The Escape button quits, and the game replays natively frame for frame.
    await fingers.down(6, ...centre(controls.Escape));
    await waitFor(page, () => document.body.classList.contains('ended'));
    await fingers.up(6);
    const record = await page.evaluate(() => window.Module.trace.slice());
    assert.ok(keyLines(record).some((held) => held.includes(codes.Escape)), 'Escape held by a finger');
    const equal = replayNatively(replay, work, record, 'touch');
    assert.ok(equal > 50, `${equal} frames`);
    assert.deepEqual(lines.filter((line) => line.includes('teperino') || line.startsWith('pageerror')), []);
    await page.close();
  });

  // High contrast (forced colours, its light theme): the arms and buttons keep their edges and a held one
  // shows as held, in system colours; the bands around the frame stay black, the frame's own edge.
  test('in forced colours a held arm differs from an idle one, and the bands stay black', async () => {
    const forced = which === 'chromium' ? session.browser : await launch(which, { firefoxPrefs: {
      'browser.display.document_color_use': 2, 'browser.display.use_system_colors': false,
      'browser.display.background_color': '#ffffff', 'browser.display.foreground_color': '#000000',
    } });
    try {
      const { page } = await openPage(kLandscape, async (opened) => {
        if (which === 'chromium') {
          // Blink forces the colours where the media feature is emulated.
          await (await opened.createCDPSession()).send('Emulation.setEmulatedMedia', { features: [
            { name: 'forced-colors', value: 'active' }, { name: 'prefers-color-scheme', value: 'light' }] });
        }
      }, forced);
      assert.ok(await page.evaluate(() => matchMedia('(forced-colors: active)').matches), 'forced colours');
      const fingers = fingersFor(page);
      if (which !== 'chromium') {
        const [x, y] = centre((await boxes(page)).frame);
        await fingers.down(9, x, y);
        await fingers.up(9);
      }
      await waitFor(page, () => document.body.classList.contains('touch'));
      const { controls, frame, ratio } = await boxes(page);
      const arm = (name) => page.evaluate((n) => {
        const r = document.querySelector(`#touch [data-dpad] .${n}`).getBoundingClientRect();
        return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
      }, name);
      const [up, down] = [await arm('up'), await arm('down')];
      // Colours on the screen, CSS px: an arm's middle, just off its label, and the D-pad between its arms.
      const colours = async (name) => {
        const shot = path.join(process.env.TEPERINO_SHOTS ?? work, `forced-colours-${name}-${which}.png`);
        await page.screenshot({ path: shot });
        const at = ([x, y]) => magick(shot, '-format', `%[pixel:p{${Math.round(x * ratio)},${Math.round(y * ratio)}}]`, 'info:');
        return {
          up: at([up.left + up.width * 0.15, up.top + up.height * 0.15]),
          down: at([down.left + down.width * 0.15, down.top + down.height * 0.15]),
          between: at(centre(controls.dpad)),
          z: at([controls.KeyZ.left + controls.KeyZ.width * 0.5, controls.KeyZ.top + controls.KeyZ.height * 0.2]),
          band: at([frame.right + 4, frame.top + frame.height * 0.4]),
        };
      };
      const idle = await colours('idle');
      await fingers.down(1, ...onDpad(controls.dpad, 90));
      await fingers.down(2, ...centre(controls.KeyZ));
      await waitFor(page, () => window.Module.touchKeys.has('ArrowUp') && window.Module.touchKeys.has('KeyZ'));
      const held = await colours('held');
      await fingers.up(1);
      await fingers.up(2);
      assert.notEqual(idle.up, idle.between, `an idle arm shows on its D-pad: ${JSON.stringify(idle)}`);
      assert.notEqual(held.up, idle.up, `a held arm differs from an idle one: ${JSON.stringify({ idle, held })}`);
      assert.equal(held.down, idle.down, 'the arm not held stays idle');
      assert.notEqual(held.z, idle.z, `a held button differs from an idle one: ${JSON.stringify({ idle, held })}`);
      assert.match(idle.band, /^s?rgba?\(0,0,0(,1)?\)$|^black$/, `the band is black: ${idle.band}`);
      await page.close();
    } finally {
      if (forced !== session.browser) await forced.close();
    }
  });

  // A host that adds async to the page's scripts: they run in the order they arrive, either may be first,
  // and both may run before the style sheets have arrived.
  for (const [late, lateFiles] of [['page.js', /^\/page\.[0-9a-f]{12}\.js$/],
                                   ['touch-controls.js', /^\/touch-controls\.[0-9a-f]{12}\.js$/],
                                   ['the style sheets', /\.css$/]]) {
    test(`scripts made async, ${late} arriving last: a finger still plays`, async () => {
      const copy = tempDir(`async-${which}`);
      fs.cpSync(site, copy, { recursive: true });
      const index = path.join(copy, 'index.html');
      fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replaceAll('<script src=', '<script async src='));
      const server = await serveFolder(copy, {}, { spoil: (wanted) => (lateFiles.test(wanted) ? 500 : undefined) });
      try {
        const page = await session.browser.newPage();
        if (which === 'chromium') {
          await page.emulate({ userAgent: await session.browser.userAgent(), viewport: { ...kPortrait,
            deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false } });
        } else {
          await page.setViewport(kPortrait);
        }
        await page.goto(`${server.url}?trace`);
        await waitForFrames(page, 2);
        assert.equal(await page.evaluate(() => document.querySelectorAll('script[async]').length), 2);
        const fingers = fingersFor(page);
        const [x, y] = centre((await boxes(page)).frame);
        await fingers.down(1, x, y);
        await fingers.up(1);
        await waitFor(page, () => document.body.classList.contains('touch'));
        const { KeyZ } = (await boxes(page)).controls;
        codes ??= await keyCodes(page);
        const samples = await samplesAround(page, () => fingers.down(2, ...centre(KeyZ)));
        await fingers.up(2);
        assert.ok(samples.some((held) => held.includes(codes.KeyZ)), `Z reached the game: ${JSON.stringify(samples)}`);
        await page.close();
      } finally {
        await server.close();
      }
    });
  }

  test('a key hides the controls and lets go of what they held; the next touch shows them', async () => {
    const { page } = await openPage(kPortrait);
    const fingers = fingersFor(page);
    const [x, y] = centre((await boxes(page)).frame);
    await fingers.down(1, x, y);
    await fingers.up(1);
    await waitFor(page, () => document.body.classList.contains('touch'));
    const { controls } = await boxes(page);
    await fingers.down(2, ...centre(controls.KeyX));
    await waitFor(page, () => window.Module.touchKeys.has('KeyX'));
    const keysNamed = () => page.evaluate(() => [...document.querySelectorAll('#bar .keys')]
      .map((keys) => getComputedStyle(keys).display !== 'none'));
    assert.deepEqual(await keysNamed(), [false, false], 'no keys named to a finger');
    await holdKey(page, 'ArrowDown');
    assert.equal((await boxes(page)).shown, false, 'hidden by a key');
    assert.deepEqual(await keysNamed(), [true, true], 'the keys named to a keyboard');
    assert.equal(await page.evaluate(() => window.Module.touchKeys.size), 0, 'nothing held once hidden');
    await fingers.up(2);
    await fingers.down(3, x, y);
    await fingers.up(3);
    await waitFor(page, () => document.body.classList.contains('touch'));
    // A page that loses its focus or is hidden lets go of what the fingers held: their lifts go elsewhere.
    const { controls: again } = await boxes(page);
    for (const leave of [() => window.dispatchEvent(new FocusEvent('blur')),
                         () => { Object.defineProperty(document, 'hidden', { value: true, configurable: true });
                                 document.dispatchEvent(new Event('visibilitychange')); }]) {
      await fingers.down(4, ...centre(again.KeyZ));
      await waitFor(page, () => window.Module.touchKeys.has('KeyZ'));
      await page.evaluate(leave);
      assert.equal(await page.evaluate(() => window.Module.touchKeys.size), 0, `let go on ${leave}`);
      await fingers.up(4);
    }
    await page.evaluate(() => Object.defineProperty(document, 'hidden', { value: false, configurable: true }));
    // A pad hides them too: it is what the player holds now.
    await page.evaluate(() => window.dispatchEvent(new Event('gamepadconnected')));
    assert.equal((await boxes(page)).shown, false, 'hidden by a pad');
    await page.close();
  });
});
