// The SDL2 backend: one window showing the 640x480 frame at a whole-number scale (the desktop's own, on a
// high-DPI screen) or full screen, the keyboard and gamepads as one key table, and the events behind the
// game's pause and quit. Only here do scale and full screen exist: the canvas and the game never see them.
// Limits: one window a process; vsync only where the renderer offers it, so presenting is also paced to
// 60 frames a second; no resizing, no text input; full screen keeps the desktop's mode.
#include "platform/window/Window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "platform/canvas/Canvas.h"
#include "platform/window/DisplayConnection.h"
#include "platform/window/DisplayScale.h"
#include "platform/window/FramePacer.h"
#include "platform/window/FramePresenter.h"
#include "platform/window/Gamepads.h"
#include "platform/window/InstanceLock.h"
#include "platform/window/KeyMap.h"
#include "platform/window/WindowActivity.h"
#include "platform/window/WindowKeys.h"

namespace platform {

namespace {

// Blocking waits wake at least this often, so that a quit from a signal is never left waiting.
constexpr int kWaitSliceMs = 100;

// The drivers to try: the user's own choice, else those whose display the environment names. Never
// SDL's fallbacks that draw nowhere: without a display the game must say so, not run unseen.
std::string DisplayDrivers() {
  const auto named = [](const char* variable) {
    const char* value = SDL_getenv(variable);
    return value != nullptr && value[0] != '\0';
  };
  if (named("SDL_VIDEODRIVER")) return SDL_getenv("SDL_VIDEODRIVER");
  std::string drivers;
  if (named("DISPLAY")) drivers = "x11";
  if (named("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
  return drivers;
}

// Which display the environment names, for a message about it.
std::string DisplayNamed() {
  std::string named;
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* value = SDL_getenv(variable);
    if (value == nullptr || value[0] == '\0') continue;
    named += (named.empty() ? "" : ", ") + std::string(variable) + "=" + value;
  }
  return named;
}

// The scale on X11, from Xft.dpi, kept inside the primary display's usable area.
int WindowScale() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::string(driver) != "x11") return 1;
  SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return ChooseWindowScale(ReadXftDpi(), usable.w, usable.h);
}

bool IsFullScreenToggle(const SDL_KeyboardEvent& key) {
  return TogglesFullScreen(Set1Code(key.keysym.scancode), (key.keysym.mod & KMOD_ALT) != 0, key.repeat != 0);
}

struct SdlSession {
  bool started = false;
  ~SdlSession() {
    if (started) SDL_Quit();
  }
};

struct WindowDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};

}  // namespace

// Torn down in reverse: pads, presenter, renderer and window before SDL stops, the X guard once SDL has
// closed its display, and the lock last.
struct Window::Impl {
  std::optional<InstanceLock> lock;
  std::optional<DisplayConnectionGuard> displayGuard;
  SdlSession sdl;
  std::optional<Gamepads> pads;
  std::unique_ptr<SDL_Window, WindowDeleter> window;
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer;
  std::unique_ptr<FramePresenter> presenter;
  FramePacer pacer{FramePacer::Clock::now()};
  WindowActivity activity;

  void Handle(const SDL_Event& event);
  void Show();
  void ToggleFullScreen();
};

void Window::Impl::Handle(const SDL_Event& event) {
  DisplayConnectionGuard::Handle(event);
  if (DisplayConnectionGuard::WindowDestroyed()) {
    activity.Note(WindowEvent::Closed);  // another client destroyed it: as good as closed
    return;
  }
  if (pads) pads->Handle(event);
  if (event.type == SDL_QUIT) {
    activity.Note(WindowEvent::Closed);  // also how SDL reports SIGINT and SIGTERM
    return;
  }
  if (event.type == SDL_KEYDOWN && IsFullScreenToggle(event.key)) {
    ToggleFullScreen();
    return;
  }
  if (event.type != SDL_WINDOWEVENT) return;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      activity.Note(WindowEvent::Closed);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      activity.Note(WindowEvent::FocusLost);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      activity.Note(WindowEvent::FocusGained);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      activity.Note(WindowEvent::Minimised);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
      activity.Note(WindowEvent::Restored);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      Show();  // keeps the last frame on screen while the game is paused, at the new size after a toggle
      break;
    default:
      break;
  }
}

void Window::Impl::Show() {
  if (DisplayConnectionGuard::WindowDestroyed()) return;
  presenter->Show();
}

// Full screen on the window's display at the desktop's own mode; back to the window at its scale and place.
void Window::Impl::ToggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN) != 0;
  if (SDL_SetWindowFullscreen(window.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return;
  SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
  Show();
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::Open(const std::string& caption, Colour background, std::string& whyNot) {
  whyNot.clear();
  auto impl = std::make_unique<Impl>();
  const std::string drivers = DisplayDrivers();
  if (drivers.empty()) {
    whyNot = "no display";
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // Pads are read even while SDL thinks no window has the keyboard (no window manager says so); the game
  // pauses by itself when it knows it is inactive.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  impl->displayGuard.emplace();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    whyNot = "cannot open " + DisplayNamed() + ": " + SDL_GetError();
    return nullptr;
  }
  impl->sdl.started = true;

  // Before the window, so that a second copy never shows one at all.
  impl->lock.emplace(caption);
  if (impl->lock->Result() == InstanceLock::Outcome::AnotherCopy) {
    whyNot = "another copy is already running";
    return nullptr;
  }
  if (impl->lock->Result() == InstanceLock::Outcome::Failed) {
    whyNot = "cannot take the single-copy lock: " + impl->lock->WhyNot();
    return nullptr;
  }
  impl->pads.emplace();  // pads already plugged in arrive as events from here on

  // Not resizable, so the window manager offers no maximise either. High-DPI: where the desktop scales
  // (Wayland), the drawable is larger than the window and the presenter fills it.
  const int scale = WindowScale();
  impl->window.reset(SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      kScreenWidth * scale, kScreenHeight * scale,
                                      SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!impl->window) {
    whyNot = std::string("cannot create the window: ") + SDL_GetError();
    return nullptr;
  }
  impl->renderer.reset(
      SDL_CreateRenderer(impl->window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  if (!impl->renderer) {
    impl->renderer.reset(
        SDL_CreateRenderer(impl->window.get(), -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC));
  }
  if (!impl->renderer) {
    whyNot = std::string("cannot create the renderer: ") + SDL_GetError();
    return nullptr;
  }
  DisplayConnectionGuard::Watch(impl->window.get());
  impl->presenter = FramePresenter::Create(impl->renderer.get());
  if (!impl->presenter) {
    whyNot = std::string("cannot create the frame texture: ") + SDL_GetError();
    return nullptr;
  }
  SDL_StopTextInput();  // keys only: no input method may swallow them

  // Until the first frame arrives the window shows the background colour.
  const Canvas blank = [&] {
    Canvas canvas;
    canvas.Clear(background);
    return canvas;
  }();
  auto window = std::unique_ptr<Window>(new Window(std::move(impl)));
  window->Present(blank);
  return window;
}

int Window::ProcessMessages() {
  Impl& impl = *impl_;
  SDL_Event event;
  if (DisplayConnectionGuard::WindowDestroyed()) impl.activity.Note(WindowEvent::Closed);
  while (!impl.activity.Closed() && SDL_PollEvent(&event) != 0) impl.Handle(event);
  while (impl.activity.Paused()) {
    if (SDL_WaitEventTimeout(&event, kWaitSliceMs) != 0) impl.Handle(event);
  }
  return impl.activity.Closed() ? -1 : 0;
}

void Window::SampleKeyboard(std::span<std::uint8_t, 256> keys) {
  SDL_PumpEvents();
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  MapKeyboard({state, static_cast<std::size_t>(std::max(count, 0))}, keys);
  MaskWindowKeys(keys);  // the full-screen keys are the window's
  if (impl_->pads) impl_->pads->AddHeldKeys(keys);
}

void Window::Present(const Canvas& canvas) {
  Impl& impl = *impl_;
  if (!DisplayConnectionGuard::WindowDestroyed()) impl.presenter->Present(canvas);
  const auto now = FramePacer::Clock::now();
  const auto next = impl.pacer.Next(now);
  if (next > now) std::this_thread::sleep_until(next);
}

void Window::Wait(int ms) {
  Impl& impl = *impl_;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) return;
    // Rounded up: SDL counts whole milliseconds, and the loop, not SDL, decides when the wait is over.
    const auto leftMs = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(std::min<long long>(leftMs, kWaitSliceMs))) != 0) {
      impl.Handle(event);
    }
  }
}

}  // namespace platform
