// The browser backend, in place of the SDL window: the page's <canvas id="canvas"> shows the 640x480 frame
// pixel for pixel (putImageData; the page scales it with CSS as FitPageFrame decides), keys come from the
// page's key events by position wherever its focus is, pads from the Gamepad API's standard layout, fingers
// from the page's touch controls (held KeyboardEvent.code names, mapped as the keys are), and the pause from
// the page's visibility and focus. The game's loop blocks here as it does on the desktop: Wait and Present sleep
// through asyncify, which hands the browser its turn, so 60 steps a second hold whatever the display's rate;
// the start's loading hands it a turn every few milliseconds (StepDone).
// Limits: one game at a time a page; pads only in the standard layout; F11 only where the browser lets the
// page see it; no single-copy lock (each tab is its own game).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Window.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasHash.h"
#include "platform/core/Clock.h"
#include "platform/core/KeyCodes.h"
#include "platform/shared/FrameFit.h"
#include "platform/shared/FramePacer.h"
#include "platform/shared/HidUsage.h"
#include "platform/shared/KeyMap.h"
#include "platform/shared/WindowActivity.h"
#include "platform/shared/WindowKeys.h"
#include "platform/web/DomKeys.h"
#include "platform/web/StandardPad.h"

// The page's side (index.html): Module.canvas, Module.toggleFullScreen, Module.onGameEnd, Module.frames,
// Module.paused, Module.touchKeys (touch-controls.js) and, when a test asks for them before loading,
// Module.trace and Module.frameTimes.
EM_JS(void, PutFrame, (const std::uint8_t* rgba, int width, int height), {
  const canvas = Module["canvas"];
  if (!canvas) return;
  if (!Module.frameContext) Module.frameContext = canvas.getContext("2d", {alpha : false});
  const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
  Module.frameContext.putImageData(new ImageData(pixels, width, height), 0, 0);
  Module["frames"] = (Module["frames"] || 0) + 1;
  if (Array.isArray(Module["frameTimes"])) Module["frameTimes"].push(performance.now());
});
EM_JS(void, ToggleFullScreen, (), {
  if (Module["toggleFullScreen"]) Module["toggleFullScreen"]();
});
EM_JS(void, TellGameEnded, (), {
  if (Module["onGameEnd"]) Module["onGameEnd"]();
});
EM_JS(void, TellPaused, (int paused), { Module["paused"] = !!paused; });
EM_JS(void, TellScreenWords, (const char* words), {
  if (Module["onScreenWords"]) Module["onScreenWords"](UTF8ToString(words));
});
EM_JS(int, TraceWanted, (), { return Array.isArray(Module["trace"]) ? 1 : 0; });
EM_JS(void, TraceLine, (const char* line), { Module["trace"].push(UTF8ToString(line)); });
// The codes the fingers hold, space-separated; an empty string when none.
EM_JS(void, ReadTouchKeys, (char* buffer, int size), {
  const held = Module["touchKeys"];
  stringToUTF8(held ? Array.from(held).join(" ") : "", buffer, size);
});
// Enter and Space on a focused button or link are that control's own.
EM_JS(int, FocusedControlTakesKey, (), {
  const focused = document.activeElement;
  return focused && focused.matches("button, a[href], input, select, textarea") ? 1 : 0;
});
EM_JS(void, ReadShownFrame, (std::uint8_t * rgba, int width, int height), {
  const canvas = Module["canvas"];
  const data = canvas.getContext("2d").getImageData(0, 0, width, height).data;
  HEAPU8.set(data, rgba);
});
EM_JS(void, TellShownFrameHash, (const char* hex), { Module["shownFrameHash"] = UTF8ToString(hex); });
EM_JS(void, TellKeyCode, (const char* name, int code),
      { (Module["keyCodes"] = Module["keyCodes"] || {})[UTF8ToString(name)] = code; });
// Gives the page a turn and comes back as soon as it has had it: scheduler.yield where the browser has
// it, else a message to ourselves, which no timer's 4 ms clamp holds back.
EM_ASYNC_JS(void, YieldToPage, (), {
  if (globalThis.scheduler && scheduler.yield) return scheduler.yield();
  return new Promise(function(resolve) {
    const channel = new MessageChannel();
    channel.port1.onmessage = function() { resolve(); };
    channel.port2.postMessage(null);
  });
});

// The page asks how large to show the frame, in device pixels.
extern "C" EMSCRIPTEN_KEEPALIVE int teperino_frame_width(int width, int height, double devicePixelRatio) {
  return platform::FitPageFrame(width, height, devicePixelRatio).width;
}
extern "C" EMSCRIPTEN_KEEPALIVE int teperino_frame_height(int width, int height, double devicePixelRatio) {
  return platform::FitPageFrame(width, height, devicePixelRatio).height;
}

// The page's trace (?trace), whose record teperino-replay plays natively, reads its words through these two:
// the fingerprint of what the canvas shows (Module.shownFrameHash), as an f line has it;
extern "C" EMSCRIPTEN_KEEPALIVE void teperino_hash_shown_frame() {
  constexpr int kChannels = 4;
  std::vector<std::uint8_t> rgba(platform::kScreenWidth * platform::kScreenHeight * kChannels);
  ReadShownFrame(rgba.data(), platform::kScreenWidth, platform::kScreenHeight);
  std::vector<std::uint32_t> pixels(rgba.size() / kChannels);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const std::uint8_t* in = &rgba[i * kChannels];
    pixels[i] = std::uint32_t{in[0]} << 16 | std::uint32_t{in[1]} << 8 | in[2];
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016" PRIx64, platform::FrameHash(pixels));
  TellShownFrameHash(hex);
}

// and the game's set-1 code of each KeyboardEvent.code (Module.keyCodes), as a k line has it.
extern "C" EMSCRIPTEN_KEEPALIVE void teperino_tell_key_codes() {
  for (const auto& [name, usage] : platform::DomCodes()) {
    const std::string text(name);
    TellKeyCode(text.c_str(), platform::Set1Code(usage));
  }
}

namespace platform {

namespace {

// Blocking waits wake at least this often, so that the page's events are never left waiting long.
constexpr int kWaitSliceMs = 100;
// The start's loading runs at most this long before the page has a turn: well under the 50 ms that make a
// long task, even on a phone four times slower.
constexpr auto kLoadSlice = std::chrono::milliseconds(8);
constexpr int kBytesPerPixel = 4;
constexpr std::size_t kMaxPads = 4;
// Room for every code the touch controls can hold at once.
constexpr int kTouchKeysSize = 256;

void SleepUntil(FramePacer::Clock::time_point deadline) {
  // Always once, so the browser paints and delivers events even when the frame is late.
  do {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - FramePacer::Clock::now()).count();
    emscripten_sleep(static_cast<unsigned>(std::clamp<long long>(left, 0, kWaitSliceMs)));
  } while (FramePacer::Clock::now() < deadline);
}

class WebWindow final : public Window {
 public:
  ~WebWindow() override;
  int ProcessMessages() override;
  void SampleKeyboard(std::span<std::uint8_t, 256> keys) override;
  void Present(const Canvas& canvas) override;
  void Wait(int ms) override;
  void Describe(std::string_view words) override;
  void StepDone() override;

  std::array<std::uint8_t, hid::kUsageCount> held{};
  WindowActivity activity;
  FullScreenKeys fullScreenKeys;
  FramePacer pacer{FramePacer::Clock::now()};
  FramePacer::Clock::time_point awakeSince = FramePacer::Clock::now();  // the page last had a turn
  std::vector<std::uint8_t> rgba = std::vector<std::uint8_t>(kScreenWidth * kScreenHeight * kBytesPerPixel);
  bool tracing = false;
  std::string words;  // last told: the page hears only a change

  void ReleaseKeys() { held.fill(0); }
  // The keyboard's keys with the fingers' added: a key is down if either holds it.
  std::array<std::uint8_t, hid::kUsageCount> HeldWithTouch() const;
  void Trace(const std::string& line) const {
    if (tracing) TraceLine(line.c_str());
  }
  void NoteActivity(WindowEvent event) {
    activity.Note(event);
    TellPaused(activity.Paused() ? 1 : 0);
  }
};

EM_BOOL OnKey(int eventType, const EmscriptenKeyboardEvent* event, void* data) {
  auto& impl = *static_cast<WebWindow*>(data);
  const int usage = HidUsageOfDomCode(event->code);
  const std::uint8_t code = Set1Code(usage);
  const bool down = eventType == EMSCRIPTEN_EVENT_KEYDOWN;
  const bool pressesControl = code == set1::kReturn || code == set1::kKpEnter || code == set1::kSpace;
  if (down && pressesControl && FocusedControlTakesKey() != 0) return EM_FALSE;
  if (usage > 0) impl.held[static_cast<std::size_t>(usage)] = down ? 1 : 0;
  const bool toggles = impl.fullScreenKeys.Note(code, down, event->altKey != 0, event->repeat != 0);
  if (toggles) ToggleFullScreen();  // inside the key's own handler, where the browser allows full screen
  return (toggles || KeepKeyFromBrowser(code, event->ctrlKey != 0 || event->metaKey != 0)) ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnFocus(int eventType, const EmscriptenFocusEvent*, void* data) {
  auto& impl = *static_cast<WebWindow*>(data);
  if (eventType == EMSCRIPTEN_EVENT_BLUR) {
    impl.ReleaseKeys();  // their key-up events go elsewhere now
    impl.NoteActivity(WindowEvent::FocusLost);
  } else {
    impl.NoteActivity(WindowEvent::FocusGained);
  }
  return EM_FALSE;
}

// A hidden tab is the page's "minimised": Chromium sends no blur for it.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
  auto& impl = *static_cast<WebWindow*>(data);
  if (event->hidden != 0) impl.ReleaseKeys();
  impl.NoteActivity(event->hidden != 0 ? WindowEvent::Minimised : WindowEvent::Restored);
  return EM_FALSE;
}

// A host's frame may deny the page the Gamepad API (its permissions policy), and then asking throws: no pads
// there, rather than a game stopped by the exception.
EM_JS(int, PadsAllowed, (), {
  try {
    navigator.getGamepads();
    return 1;
  } catch (error) {
    return 0;
  }
});

void AddPadKeysFromBrowser(std::span<std::uint8_t, 256> keys) {
  static const bool allowed = PadsAllowed() != 0;
  if (!allowed || emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
  const int count = std::min<int>(emscripten_get_num_gamepads(), static_cast<int>(kMaxPads));
  for (int index = 0; index < count; ++index) {
    EmscriptenGamepadEvent pad{};
    if (emscripten_get_gamepad_status(index, &pad) != EMSCRIPTEN_RESULT_SUCCESS) continue;
    if (pad.connected == 0 || std::strcmp(pad.mapping, "standard") != 0) continue;
    std::array<bool, 64> buttons{};
    const auto buttonCount = static_cast<std::size_t>(std::clamp(pad.numButtons, 0, 64));
    for (std::size_t i = 0; i < buttonCount; ++i) buttons[i] = pad.digitalButton[i] != 0;
    const auto axisCount = static_cast<std::size_t>(std::clamp(pad.numAxes, 0, 64));
    AddPadKeys(PadFromStandardLayout(std::span(buttons).first(buttonCount), std::span(pad.axis).first(axisCount)),
               keys);
  }
}

std::array<std::uint8_t, hid::kUsageCount> WebWindow::HeldWithTouch() const {
  auto keys = held;
  std::array<char, kTouchKeysSize> buffer{};
  ReadTouchKeys(buffer.data(), kTouchKeysSize);
  std::string_view names(buffer.data());
  while (!names.empty()) {
    const auto end = std::min(names.find(' '), names.size());
    const int usage = HidUsageOfDomCode(names.substr(0, end));
    if (usage > 0) keys[static_cast<std::size_t>(usage)] = 1;
    names.remove_prefix(std::min(end + 1, names.size()));
  }
  return keys;
}

WebWindow::~WebWindow() {
  emscripten_html5_remove_all_event_listeners();
  if (tracing) SetClockSource({});
  TellGameEnded();
}

int WebWindow::ProcessMessages() {
  while (activity.Paused()) emscripten_sleep(kWaitSliceMs);
  return activity.Closed() ? -1 : 0;
}

void WebWindow::SampleKeyboard(std::span<std::uint8_t, 256> keys) {
  MapKeyboard(HeldWithTouch(), keys);
  fullScreenKeys.Mask(keys);  // the full-screen keys are the page's
  AddPadKeysFromBrowser(keys);
  if (tracing) {
    std::string line = "k";
    for (std::size_t code = 0; code < keys.size(); ++code) {
      if (keys[code] != 0) line += " " + std::to_string(code);
    }
    Trace(line);
  }
}

void WebWindow::Present(const Canvas& canvas) {
  const auto pixels = canvas.Pixels();
  const int width = std::min(canvas.Width(), kScreenWidth);
  const int height = std::min(canvas.Height(), kScreenHeight);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t pixel = pixels[static_cast<std::size_t>(y * canvas.Width() + x)];
      std::uint8_t* out = &rgba[static_cast<std::size_t>((y * kScreenWidth + x) * kBytesPerPixel)];
      out[0] = static_cast<std::uint8_t>(pixel >> 16);
      out[1] = static_cast<std::uint8_t>(pixel >> 8);
      out[2] = static_cast<std::uint8_t>(pixel);
      out[3] = 0xff;
    }
  }
  PutFrame(rgba.data(), kScreenWidth, kScreenHeight);
  if (tracing) {
    char line[32];
    std::snprintf(line, sizeof line, "f %016" PRIx64, FrameHash(canvas));
    Trace(line);
  }
  const auto now = FramePacer::Clock::now();
  SleepUntil(pacer.Next(now));
  awakeSince = FramePacer::Clock::now();
}

void WebWindow::Describe(std::string_view now) {
  if (now == words) return;
  words = now;
  TellScreenWords(words.c_str());
}

void WebWindow::Wait(int ms) {
  SleepUntil(FramePacer::Clock::now() + std::chrono::milliseconds(ms));
  awakeSince = FramePacer::Clock::now();
}

void WebWindow::StepDone() {
  if (FramePacer::Clock::now() - awakeSince < kLoadSlice) return;
  YieldToPage();
  awakeSince = FramePacer::Clock::now();
}

}  // namespace

std::unique_ptr<Window> OpenWindow(const std::string& caption, Colour background, std::string& whyNot) {
  whyNot.clear();
  auto window = std::make_unique<WebWindow>();
  emscripten_set_window_title(caption.c_str());
  WebWindow* events = window.get();
  // Keys are the game's wherever the page's focus is: a click on the margin or a Tab must not deafen it.
  if (emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, events, EM_FALSE, OnKey) !=
      EMSCRIPTEN_RESULT_SUCCESS) {
    whyNot = "the page takes no key events";
    return nullptr;
  }
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, events, EM_FALSE, OnKey);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, events, EM_FALSE, OnFocus);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, events, EM_FALSE, OnFocus);
  emscripten_set_visibilitychange_callback(events, EM_FALSE, OnVisibility);
  EmscriptenVisibilityChangeEvent visibility{};
  if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS && visibility.hidden != 0) {
    events->NoteActivity(WindowEvent::Minimised);
  }

  Canvas blank;
  blank.Clear(background);
  // The window's buffers and the blank frame are a slow phone's first tens of milliseconds: the page has a
  // turn before the frame is put up, so that neither half is a long task.
  window->StepDone();
  window->Present(blank);

  // A test can ask for every key sample, clock reading and frame of the game, to replay them natively.
  events->tracing = TraceWanted() != 0;
  if (events->tracing) {
    SetClockSource([events] {
      const std::int32_t now = SteadyMillisecondCount();
      events->Trace("c " + std::to_string(now));
      return now;
    });
  }
  return window;
}

}  // namespace platform
