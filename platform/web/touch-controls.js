// The page's touch controls: a D-pad and the Z, X and Escape buttons, plain HTML over the black bands, never
// in the game's frame. Each finger holds the KeyboardEvent.code of the control it is on; the game reads the
// held set (Module.touchKeys) once a sample and maps it as it maps the keyboard's keys.
"use strict";
(() => {
  const body = document.body;
  const controls = document.getElementById("touch");
  const dpad = controls.querySelector("[data-dpad]");
  const held = new Set();
  // Pointer id -> what that finger holds: the D-pad's arrows or one button's code.
  const fingers = new Map();
  // Within this share of the D-pad's radius a finger holds no direction: a resting thumb steers nowhere.
  const kDeadShare = 0.25;
  // A thumb drifts: up to this share of the radius past the D-pad's edge it still steers.
  const kDriftShare = 0.5;
  // The eight sectors, from east counter-clockwise, each 45 degrees wide.
  const kSectors = [
    ["ArrowRight"], ["ArrowRight", "ArrowUp"], ["ArrowUp"], ["ArrowUp", "ArrowLeft"],
    ["ArrowLeft"], ["ArrowLeft", "ArrowDown"], ["ArrowDown"], ["ArrowDown", "ArrowRight"],
  ];

  function refresh() {
    held.clear();
    for (const { codes } of fingers.values()) for (const code of codes) held.add(code);
    for (const element of controls.querySelectorAll("[data-key]")) {
      element.classList.toggle("held", held.has(element.dataset.key));
    }
    for (const arrow of ["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight"]) {
      dpad.classList.toggle(arrow, held.has(arrow));
    }
  }

  function inside(element, x, y) {
    const box = element.getBoundingClientRect();
    return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
  }

  function arrowsAt(x, y) {
    const box = dpad.getBoundingClientRect();
    const dx = x - (box.left + box.width / 2);
    const dy = (box.top + box.height / 2) - y;  // up is positive
    if (Math.hypot(dx, dy) < kDeadShare * box.width / 2) return [];
    const sector = Math.round(Math.atan2(dy, dx) / (Math.PI / 4));
    return kSectors[(sector + 8) % 8];
  }

  function nearDpad(x, y) {
    const box = dpad.getBoundingClientRect();
    const radius = box.width / 2;
    return Math.hypot(x - (box.left + radius), y - (box.top + radius)) <= radius * (1 + kDriftShare);
  }

  // What a finger holds where it is now: a button while on it, the D-pad's direction while near it; nothing
  // once it has strayed, until it comes back.
  function holdsAt(control, x, y) {
    if (control === dpad) return nearDpad(x, y) ? arrowsAt(x, y) : [];
    return inside(control, x, y) ? [control.dataset.key] : [];
  }

  function press(event) {
    const control = event.target.closest("[data-dpad], [data-key]");
    if (!control || !controls.contains(control)) return;
    event.preventDefault();
    fingers.set(event.pointerId, { control, codes: holdsAt(control, event.clientX, event.clientY) });
    refresh();
  }

  // A touch stays with the control it went down on until it lifts; where it is, not where it is sent,
  // decides what it holds.
  function move(event) {
    const finger = fingers.get(event.pointerId);
    if (!finger) return;
    finger.codes = holdsAt(finger.control, event.clientX, event.clientY);
    refresh();
  }

  function lift(event) {
    if (fingers.delete(event.pointerId)) refresh();
  }

  function releaseAll() {
    fingers.clear();
    refresh();
  }

  function show(shown) {
    if (body.classList.contains("touch") === shown) return;
    if (!shown) releaseAll();
    body.classList.toggle("touch", shown);
    body.dispatchEvent(new Event("controlschange"));
  }

  controls.addEventListener("pointerdown", press);
  window.addEventListener("pointermove", move);
  window.addEventListener("pointerup", lift);
  // The browser took a touch for itself (a system gesture, a rotation): what any finger held is dropped, as
  // the others may have been taken too.
  window.addEventListener("pointercancel", () => releaseAll());
  controls.addEventListener("contextmenu", (event) => event.preventDefault());
  // The browser's own touch handling would scroll, zoom or select; the controls' touches are the game's.
  // Elsewhere only a moving finger is stopped, so that a tap on the bar's buttons still clicks; Safari's
  // pinch comes as its own gesture events.
  controls.addEventListener("touchstart", (event) => event.preventDefault(), { passive: false });
  document.addEventListener("touchmove", (event) => event.preventDefault(), { passive: false });
  document.addEventListener("gesturestart", (event) => event.preventDefault());
  // Nothing stays held while the page cannot hear its lifts.
  window.addEventListener("blur", releaseAll);
  // A turned screen moves every control from under the fingers.
  matchMedia("(orientation: portrait)").addEventListener("change", releaseAll);
  document.addEventListener("visibilitychange", () => { if (document.hidden) releaseAll(); });

  // Shown where fingers are the pointer; on the first touch anywhere else. A key or a pad hides them.
  window.addEventListener("pointerdown", (event) => { if (event.pointerType === "touch") show(true); }, true);
  window.addEventListener("keydown", (event) => { if (event.isTrusted) show(false); }, true);
  window.addEventListener("gamepadconnected", () => show(false));
  show(window.matchMedia("(pointer: coarse)").matches);

  window.Module = window.Module || {};
  window.Module.touchKeys = held;
})();
