// The page's own script: the frame's layout and full screen, the program's download (counted) and start,
// what a failed start says, another game after the end, and the offline copy. Loaded at the end of the
// body, after the elements it finds, before or after the touch controls' script.
"use strict";
(function startPage() {
  const game = document.getElementById("game");
  const canvas = document.getElementById("canvas");
  const body = document.body;
  // Without its style the page would be a white one: it keeps the words that say what to do, and stops.
  // A host's async runs this script as soon as it arrives, which may be before the style sheets: until the
  // document's load, which waits for them, the style may still come.
  if (getComputedStyle(game).position !== "fixed") {
    if (document.readyState !== "complete") {
      window.addEventListener("load", startPage, { once: true });
    } else {
      console.error("teperino: the page's style did not arrive");
    }
    return;
  }
  body.classList.add("scripted");
  // A page from a file, or in a sandboxed frame (an opaque origin), may load scripts but not fetch.
  const mayFetch = location.protocol !== "file:" && window.origin !== "null";
  // A frame the host has not let go full screen: 全画面 would do nothing and say nothing, so it is not offered.
  if (!document.fullscreenEnabled) document.getElementById("full").hidden = true;
  if (mayFetch) {
    const manifest = document.createElement("link");  // the app's manifest, where it can be read
    manifest.rel = "manifest";
    manifest.href = "manifest.webmanifest";
    document.head.append(manifest);
  }
  let running = false;
  // The runtime is up and the program's exports may be called. Our own flag: emscripten 3.1 also sets
  // Module.calledRun, later ones keep it to themselves.
  let runtimeReady = false;

  // The frame at the size the game decides for the safe area's device pixels, placed on whole device
  // pixels: centred, or at the top in portrait while the touch controls show below it. It keeps clear the
  // room the touch controls need beside it (landscape) or below it (portrait), and, once a game has ended,
  // the bar's room below it, so that the last frame stays whole: where the size that fills the area leaves
  // too little, the size that fits the rest is taken. The black bands around it go to the controls' style.
  const bar = document.getElementById("bar");
  const kHintRoom = 30;  // CSS px below the frame that the keys' hint needs
  const cssLength = (name) => parseFloat(getComputedStyle(game).getPropertyValue(name)) || 0;
  function layout() {
    if (!runtimeReady) return;
    const ratio = window.devicePixelRatio || 1;
    const style = getComputedStyle(game);
    const inset = (side) => Math.round(parseFloat(style[`padding${side}`]) * ratio) || 0;
    const box = game.getBoundingClientRect();
    const left = inset("Left");
    const top = inset("Top");
    // Down to whole device pixels: a frame half a pixel wider than the screen would run off it.
    const width = Math.max(0, Math.floor(box.width * ratio) - left - inset("Right"));
    const height = Math.max(0, Math.floor(box.height * ratio) - top - inset("Bottom"));
    const touch = body.classList.contains("touch");
    const portrait = height > width;
    const barHeight = Math.ceil(bar.getBoundingClientRect().height);
    let side = 0;
    let below = 0;
    if (touch && portrait) {
      below = cssLength("--room-below") + Math.max(cssLength("--bar-row"), barHeight);
    } else if (touch) {
      side = cssLength("--room-side");
    } else if (body.classList.contains("ended")) {
      below = barHeight + 2 * cssLength("--bar-margin");
    }
    side = Math.ceil(side * ratio);
    below = Math.ceil(below * ratio);
    const fit = (w, h) => {
      const [shownWidth, shownHeight] = [Math.max(1, w), Math.max(1, h)];
      return [Module._teperino_frame_width(shownWidth, shownHeight, ratio),
              Module._teperino_frame_height(shownWidth, shownHeight, ratio)];
    };
    const placeY = (h, free) => (touch && portrait ? 0 : Math.floor((free - h) / 2));
    const roomy = ([w, h]) => Math.floor((width - w) / 2) >= side && height - h - placeY(h, height) >= below;
    let [shownWidth, shownHeight] = fit(width, height);
    let y = placeY(shownHeight, height);
    if (!roomy([shownWidth, shownHeight])) {
      [shownWidth, shownHeight] = fit(width - 2 * side, height - below);
      y = Math.max(0, placeY(shownHeight, height - below));
    }
    const x = Math.floor((width - shownWidth) / 2);
    canvas.style.transform = `translate(${(left + x) / ratio}px, ${(top + y) / ratio}px) ` +
      `scale(${shownWidth / (640 * ratio)}, ${shownHeight / (480 * ratio)})`;
    for (const [band, size] of [["left", x], ["right", width - shownWidth - x], ["above", y],
                                ["below", height - shownHeight - y]]) {
      game.style.setProperty(`--band-${band}`, `${Math.max(0, size) / ratio}px`);
    }
    body.classList.toggle("hint-room", height - shownHeight - y >= kHintRoom * ratio);
    // The bar as wide as its band now is, for the controls that share the band with it.
    game.style.setProperty("--area-height", `${height / ratio}px`);
    game.style.setProperty("--bar-height", `${Math.ceil(bar.getBoundingClientRect().height)}px`);
    canvas.style.visibility = "visible";
  }
  // A window moved to a screen of another density may keep its size in CSS px, and then has no resize.
  function watchDensity() {
    const density = matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    density.addEventListener("change", () => { layout(); watchDensity(); }, { once: true });
  }
  watchDensity();

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (game.requestFullscreen) {
      game.requestFullscreen().then(() => {
        // Escape is the game's where the browser lets the page hold it; a phone turns to landscape.
        navigator.keyboard?.lock?.(["Escape"]).catch(() => {});
        const phone = Math.min(screen.width, screen.height) < 600;
        if (phone && (window.matchMedia("(pointer: coarse)").matches || body.classList.contains("touch"))) {
          screen.orientation?.lock?.("landscape").catch(() => {});
        }
      }, () => {});
    }
    canvas.focus();
  }

  function playAgain() {
    if (running || !runtimeReady) return;  // Enter while loading is no play-again
    running = true;
    body.classList.remove("ended");
    body.classList.add("quiet");
    layout();
    canvas.focus();
    Module._main(0, 0);
  }

  // The controls show while the pointer moves and once a game has ended; otherwise only the frame shows.
  let quietTimer = 0;
  window.addEventListener("pointermove", () => {
    body.classList.remove("quiet");
    clearTimeout(quietTimer);
    quietTimer = setTimeout(() => { if (running) body.classList.add("quiet"); }, 3000);
  });
  window.addEventListener("resize", layout);
  // The touch controls' style, under a host's async, may arrive after this script has run.
  window.addEventListener("load", layout);
  document.addEventListener("fullscreenchange", () => {
    if (!document.fullscreenElement) navigator.keyboard?.unlock?.();
    layout();
  });
  body.addEventListener("controlschange", layout);
  canvas.addEventListener("pointerdown", () => canvas.focus());
  document.getElementById("full").addEventListener("click", toggleFullScreen);
  document.getElementById("again").addEventListener("click", () => setTimeout(playAgain));
  // Between games the program holds no keys: the keys that scroll stay the page's, or a host's page around
  // its frame would scroll (a button or a link keeps its own Space).
  const scrollingKeys = new Set(["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "PageUp", "PageDown", "Home",
    "End", "Space"]);
  window.addEventListener("keydown", (event) => {
    if (running || event.altKey) return;
    if (event.code === "Enter" || event.code === "NumpadEnter") {
      event.preventDefault();
      setTimeout(playAgain);
    } else if (scrollingKeys.has(event.code) && !(event.code === "Space" && event.target.closest?.("button, a"))) {
      event.preventDefault();
    }
  });

  // One of the page's own files that does not arrive would leave it black for good: say so, once, on the
  // page and in the console. Only before the game runs; after that the game's own lines speak.
  let failed = false;
  function tellFailed(what) {
    if (failed || runtimeReady) return;
    failed = true;
    console.error(`teperino: the game could not be loaded: ${what}`);
    document.getElementById("failed").textContent = `読み込めませんでした (could not load the game): ${what}`;
    body.classList.add("failed");
    body.classList.remove("quiet");
  }
  // Only our own program's errors: an extension's script or a muted cross-origin "Script error." is not ours.
  let programUrl = null;
  window.addEventListener("error", (event) => {
    if (runtimeReady || !programUrl || event.filename !== programUrl) return;
    event.preventDefault();  // told once, in our own words
    tellFailed(event.message.replace(/^(Uncaught )?Error: /, ""));
  });

  // A slow phone's start, in tasks well under the 50 ms of a long one, so that the page can paint and take
  // input between them: the program's script, then the wasm's instance with the runtime and its files, then
  // the program until its first yield, each after the page has had a turn: scheduler.yield where the browser
  // has it, else a message to ourselves, which no timer's 4 ms clamp holds back.
  const nextTask = () => (globalThis.scheduler?.yield ? scheduler.yield() : new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(null);
  }));

  const params = new URLSearchParams(location.search);
  // Added to, never replaced: a host's async may have run the touch controls' script first.
  window.Module = Object.assign(window.Module || {}, {
    canvas,
    thisProgram: "teperino",
    print: (line) => console.log(line),
    printErr: (line) => {
      console.error(line);
      if (line.startsWith("teperino: ")) document.getElementById("notes").append(line, document.createElement("br"));
    },
    toggleFullScreen,
    onAbort: (what) => tellFailed(String(what)),
    // The program's start comes in a task of its own, after the runtime's (see nextTask).
    noInitialRun: true,
    onRuntimeInitialized: () => {
      runtimeReady = true;
      running = true;
      body.classList.add("loaded");
      layout();
      canvas.focus();  // once shown: a hidden element takes no focus
      nextTask().then(() => {
        Module._main(0, 0);
        registerWorker().catch(() => {});
      });
    },
    onScreenWords: (words) => { document.getElementById("said").textContent = words; },
    onGameEnd: () => {
      running = false;
      body.classList.add("ended");
      body.classList.remove("quiet");
      layout();
      document.getElementById("again").focus();
    },
  });
  // Tests replay a game natively from its key samples, clock readings and frame fingerprints.
  if (params.has("trace")) {
    Module.trace = [];
    Module.frameTimes = [];
  }

  // The program's files, named by their content, with their sizes (the build writes them above). Served, the
  // page fetches the script, the wasm and the packed files itself, so that the bar shows their bytes
  // arriving and the wasm compiles while it arrives; where fetch is refused (a file, an opaque origin) it
  // loads the same bytes as scripts, in parts that the bar counts.
  const fileOf = (kind) => {
    const meta = document.querySelector(`meta[name="teperino-${kind}"]`);
    return { name: meta.content, bytes: Number(meta.dataset.bytes), integrity: meta.dataset.integrity };
  };
  const served = [["program", "text/javascript"], ["wasm", "application/wasm"], ["data", "application/octet-stream"]]
    .map(([kind, type]) => ({ ...fileOf(kind), type }));
  const [scriptFile, wasmFile, dataFile] = served;
  const fileProgram = fileOf("file-program");
  const progress = document.getElementById("progress");
  const total = served.reduce((sum, file) => sum + file.bytes, 0);
  let arrived = 0;
  // Why a file did not arrive whole, with its name, whatever error the compiler that read it reports:
  let shortfall = null;  // the server's copy is short (a full disk on the host): no other copy will do
  let lost = null;  // refused or dropped on the way (a proxy, an extension, a cut connection)
  // Scripts run in the order they are added (async false), whichever arrives first.
  function addScript(src, whyNot) {
    const loader = document.createElement("script");
    loader.async = false;
    loader.src = src;
    loader.addEventListener("error", () => tellFailed(whyNot));
    document.body.appendChild(loader);
    return loader;
  }
  function runProgram(src, whyNot) {
    programUrl = new URL(src, location.href).href;
    addScript(src, whyNot);
  }
  // Where the page may not fetch: the wasm and the packed files as scripts in parts, the bar counting each as
  // it has run, then the script that puts them together and runs the program's. Two at a time, so that they
  // arrive one after another, not all at the end. One that does not arrive is named, or what did not arrive
  // before them (whyNot).
  const fileParts = [...document.querySelectorAll('meta[name="teperino-file-part"]')]
    .map((meta) => ({ name: meta.content, bytes: Number(meta.dataset.bytes) }));
  function runFileProgram(whyNot) {
    const partsTotal = fileParts.reduce((sum, part) => sum + part.bytes, fileProgram.bytes);
    let partsArrived = 0;
    let next = 0;
    const addNext = () => {
      if (next === fileParts.length) {
        ++next;
        runProgram(fileProgram.name, whyNot ?? fileProgram.name);
      }
      if (next > fileParts.length) return;
      const part = fileParts[next++];
      addScript(part.name, whyNot ?? part.name).addEventListener("load", () => {
        partsArrived += part.bytes;
        progress.value = Math.max(progress.value, partsArrived / partsTotal);
        addNext();
      });
    };
    addNext();
    addNext();
  }
  async function fetchFile(file) {
    const response = await fetch(file.name).catch((why) => {
      lost ??= new Error(`${file.name}: not received`);
      throw why;
    });
    if (!response.ok) throw new Error(`${file.name}: HTTP ${response.status}`);
    return response;
  }
  // One file's body as it arrives, counted on the bar; not whole, it fails with its name, never half run.
  function counted(file, response) {
    const reader = response.body.getReader();
    let received = 0;
    return new ReadableStream({
      async pull(controller) {
        // A connection dropped on the way ends the read with the browser's own words ("The operation was
        // aborted.", "network error"), which name no file.
        const { done, value, dropped } = await reader.read().catch(() => ({ dropped: true }));
        if (dropped) {
          lost ??= new Error(`${file.name}: ${received} of ${file.bytes} bytes`);
          controller.error(lost);
          return;
        }
        if (done) {
          if (received === file.bytes) {
            controller.close();
          } else {
            shortfall ??= new Error(`${file.name}: ${received} of ${file.bytes} bytes`);
            controller.error(shortfall);
          }
          return;
        }
        received += value.length;
        arrived += value.length;
        progress.value = Math.min(1, arrived / total);
        controller.enqueue(value);
      },
      cancel: (why) => reader.cancel(why),
    });
  }
  // The files the page has fetched whole, for the offline copy's first install (handOver).
  const fetchedWhole = [];
  const bytesOf = async (file) => {
    const bytes = await new Response(counted(file, await fetchFile(file))).arrayBuffer();
    fetchedWhole.push({ file, bytes: Promise.resolve(bytes) });
    return bytes;
  };
  // The wasm compiles as it arrives. Served as wasm, it compiles from the response itself, which Chromium
  // needs to keep the compiled code for the next visit (it keeps it only for a response with a URL), and the
  // bar counts a copy; served under another type, from a response of its own type around the counted body.
  async function compileWasm() {
    const response = await fetchFile(wasmFile);
    const typed = response.headers.get("Content-Type")?.split(";")[0].trim() === "application/wasm";
    if (typed && WebAssembly.compileStreaming) {
      const bytes = new Response(counted(wasmFile, response.clone())).arrayBuffer();
      fetchedWhole.push({ file: wasmFile, bytes });
      const module = WebAssembly.compileStreaming(response);
      module.catch(() => {});  // a short or cut file is told by its count, which comes first
      return bytes.then(() => module);
    }
    const [body, kept] = counted(wasmFile, response).tee();
    const bytes = new Response(kept).arrayBuffer();
    bytes.catch(() => {});  // a wasm that fails is told by its compile
    fetchedWhole.push({ file: wasmFile, bytes });
    const retyped = new Response(body, { headers: { "Content-Type": "application/wasm" } });
    return WebAssembly.compileStreaming ? WebAssembly.compileStreaming(retyped)
      : retyped.arrayBuffer().then((whole) => WebAssembly.compile(whole));
  }
  async function fetchProgram() {
    const compiled = compileWasm();
    compiled.catch(() => {});  // told below, once
    const [, data] = await Promise.all([bytesOf(scriptFile), bytesOf(dataFile)]);  // the script is run by its URL
    Module.getPreloadedPackage = () => data;
    Module.instantiateWasm = (imports, receiveInstance) => {
      compiled.then((module) => nextTask().then(() => WebAssembly.instantiate(module, imports)))
        .then((instance) => receiveInstance(instance), (why) => tellFailed(why.message));
      return {};
    };
    await compiled;  // a wasm that fails stops here, before the script runs
    // Run from its own URL, which a strict policy allows (a blob: one it does not): the worker or the HTTP
    // cache hands over the bytes just counted.
    return scriptFile.name;
  }
  // The served path's hooks, which would take the one script's wasm and packed files for their own.
  function forgetServedProgram() {
    delete Module.getPreloadedPackage;
    delete Module.instantiateWasm;
  }
  function loadProgram() {
    if (!mayFetch || !window.ReadableStream || !window.WebAssembly) {
      runFileProgram();
      return;
    }
    // A file refused or dropped on the way: the one script, a plain script's load, may still come, and
    // plays; if it does not either, the file that did not arrive is named. A file the server has short, or
    // refuses to give (HTTP 404), is named at once.
    fetchProgram().then((url) => runProgram(url, scriptFile.name), (why) => {
      if (shortfall) {
        tellFailed(shortfall.message);
      } else if (lost || why instanceof TypeError) {
        forgetServedProgram();
        runFileProgram((lost ?? why).message);
      } else {
        tellFailed(why.message);
      }
    });
  }
  // The page paints its bar first and only then asks for the program's files, so that nothing of theirs
  // (on a slow phone, their download and compile) comes before that paint. A hidden tab paints nothing:
  // the timer starts the load there.
  let loadAsked = false;
  const askLoad = () => {
    if (loadAsked) return;
    loadAsked = true;
    loadProgram();
  };
  requestAnimationFrame(() => setTimeout(askLoad));
  setTimeout(askLoad, 100);

  // The files just fetched, put where the worker's install looks first (Workbox's precache, named by the
  // worker's scope), so that a first visit does not fetch them all again; each only if its bytes are the
  // build's, as the worker would check them. Only while no worker serves the page: one that does keeps and
  // repairs its own copy. Whatever fails here, the worker fetches the file itself.
  async function handOver() {
    if (!window.caches || !crypto.subtle || navigator.serviceWorker.controller) return;
    const cache = await caches.open(`workbox-precache-v2-${new URL("./", location.href).href}`);
    for (const { file, bytes } of fetchedWhole) {
      const url = new URL(file.name, location.href).href;
      if (await cache.match(url)) continue;
      const data = await bytes;
      const digest = new Uint8Array(await crypto.subtle.digest("SHA-384", data));
      if (`sha384-${btoa(String.fromCharCode(...digest))}` !== file.integrity) continue;
      await cache.put(url, new Response(data, { headers: { "Content-Type": file.type } }));
    }
  }

  // The app's offline copy, once the game runs so that it never competes with the first download. Refused
  // (a host's frame, a private window, a file): the game plays on without it, and says nothing. Not asked
  // for at all where the visitor's settings refuse the site its storage (cookies blocked, which Firefox
  // would report on the console each visit), nor where it has no room for the build's files: an install
  // that fails for room would fetch them again on every visit. Refused for room once, the page waits for
  // the next build.
  const kRefusedKey = "teperino-offline-copy-refused";
  const thisBuild = scriptFile.name;
  // The build's files with room to spare: the program's, the page's own and the worker's bookkeeping.
  const kRoomNeeded = total + 512 * 1024;
  const storageRead = (read) => { try { return read(window.localStorage); } catch { return null; } };
  async function roomLeft() {
    try {
      const { quota, usage } = await navigator.storage.estimate();
      return quota - usage;
    } catch {
      return Infinity;  // no estimate: the install will tell
    }
  }
  async function refusedForRoom() {
    if ((await roomLeft()) >= kRoomNeeded) return false;
    storageRead((storage) => storage.setItem(kRefusedKey, thisBuild));
    return true;
  }
  async function register() {
    try {
      const registration = await navigator.serviceWorker.register("sw.js");
      const installing = registration.installing;
      installing?.addEventListener("statechange", () => {
        if (installing.state === "redundant") refusedForRoom().catch(() => {});
      });
    } catch {
      // a sandboxed frame may not even ask
    }
  }
  async function registerWorker() {
    if (!navigator.cookieEnabled || !("serviceWorker" in navigator)) return;
    if (storageRead((storage) => storage.getItem(kRefusedKey)) === thisBuild) return;
    if (!navigator.serviceWorker.controller && (await refusedForRoom())) return;
    await handOver().catch(() => {});
    await register();
  }
})();
