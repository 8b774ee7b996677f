// The browser backend, in place of the SDL window: the page's <canvas id="canvas"> shows the 640x480 frame
// pixel for pixel (putImageData; the page scales it with CSS by a whole multiple), keys come from the
// canvas's key events by position, pads from the Gamepad API's standard layout, and the pause from the
// page's visibility and focus. The game's loop blocks here as it does on the desktop: Wait and Present sleep
// through asyncify, which hands the browser its turn, so 60 steps a second hold whatever the display's rate.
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
#include <vector>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasHash.h"
#include "platform/core/Clock.h"
#include "platform/web/DomKeys.h"
#include "platform/web/StandardPad.h"
#include "platform/shared/FrameFit.h"
#include "platform/shared/FramePacer.h"
#include "platform/shared/HidUsage.h"
#include "platform/shared/KeyMap.h"
#include "platform/Window.h"
#include "platform/shared/WindowActivity.h"
#include "platform/shared/WindowKeys.h"

// The page's side (index.html): Module.canvas, Module.toggleFullScreen, Module.onGameEnd, Module.frames,
// Module.paused and, when a test asks for them before loading, Module.trace and Module.frameTimes.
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
EM_JS(int, TraceWanted, (), { return Array.isArray(Module["trace"]) ? 1 : 0; });
EM_JS(void, TraceLine, (const char* line), { Module["trace"].push(UTF8ToString(line)); });

// The page asks how large to show the frame: the same whole-multiple rule as the desktop's full screen.
extern "C" EMSCRIPTEN_KEEPALIVE int teperino_fit_scale(int width, int height) {
  return platform::LargestWholeScale(width, height);
}

namespace platform {

namespace {

// Blocking waits wake at least this often, so that the page's events are never left waiting long.
constexpr int kWaitSliceMs = 100;
constexpr int kBytesPerPixel = 4;
constexpr const char* kCanvas = "#canvas";
constexpr std::size_t kMaxPads = 4;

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

  std::array<std::uint8_t, hid::kUsageCount> held{};
  WindowActivity activity;
  FramePacer pacer{FramePacer::Clock::now()};
  std::vector<std::uint8_t> rgba = std::vector<std::uint8_t>(kScreenWidth * kScreenHeight * kBytesPerPixel);
  bool tracing = false;

  void ReleaseKeys() { held.fill(0); }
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
  if (usage > 0) impl.held[static_cast<std::size_t>(usage)] = down ? 1 : 0;
  bool toggles = false;
  if (down && TogglesFullScreen(code, event->altKey != 0, event->repeat != 0)) {
    toggles = true;
    ToggleFullScreen();  // inside the key's own handler, where the browser allows full screen
  }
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
  MapKeyboard(held, keys);
  MaskWindowKeys(keys);  // the full-screen keys are the page's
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
}

void WebWindow::Wait(int ms) { SleepUntil(FramePacer::Clock::now() + std::chrono::milliseconds(ms)); }

}  // namespace

std::unique_ptr<Window> OpenWindow(const std::string& caption, Colour background, std::string& whyNot) {
  whyNot.clear();
  auto window = std::make_unique<WebWindow>();
  emscripten_set_window_title(caption.c_str());
  WebWindow* events = window.get();
  // Keys go down on the canvas, which has the focus while the game plays; they may come up anywhere.
  if (emscripten_set_keydown_callback(kCanvas, events, EM_FALSE, OnKey) != EMSCRIPTEN_RESULT_SUCCESS) {
    whyNot = "the page has no canvas for the game";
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
