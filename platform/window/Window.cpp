// The SDL2 backend: one window showing the 640x480 frame at a whole-number scale (the desktop's own, on a
// high-DPI screen) or full screen, the keyboard and gamepads as one key table, and the events behind the
// game's pause and quit. Only here do scale and full screen exist: the canvas and the game never see them.
// Limits: one window a process; vsync only where the renderer offers it and never on Wayland, so presenting is paced to
// 60 frames a second; no resizing, no text input; full screen keeps the desktop's mode.
#include "platform/window/Window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/canvas/Canvas.h"
#include "platform/core/MessageText.h"
#include "platform/window/DisplayConnection.h"
#include "platform/window/DisplayProbe.h"
#include "platform/window/DisplayScale.h"
#include "platform/window/DriverChoice.h"
#include "platform/window/FrameExtents.h"
#include "platform/window/FramePacer.h"
#include "platform/window/FramePresenter.h"
#include "platform/window/Gamepads.h"
#include "platform/window/InstanceLock.h"
#include "platform/window/KeyMap.h"
#include "platform/window/QuitSignals.h"
#include "platform/window/WindowActivity.h"
#include "platform/window/WindowIcon.h"
#include "platform/window/WindowKeys.h"

namespace platform {

namespace {

// Blocking waits wake at least this often, so that a quit from a signal is never left waiting.
constexpr int kWaitSliceMs = 100;
// The class the desktop entry names (StartupWMClass), whatever the executable is called.
constexpr const char* kWindowClass = "teperino";
// The title bar libdecor's cairo plugin draws above the window on Wayland, in points.
constexpr int kWaylandTitleBarHeight = 24;
// How long a window manager may take to say how large its frame is.
constexpr int kFrameNewsMs = 500;

std::string Environment(const char* variable) {
  const char* value = SDL_getenv(variable);
  return value != nullptr ? value : "";
}

// Which display the environment names, for a message about it.
std::string DisplayNamed() {
  std::string named;
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const std::string value = Environment(variable);
    if (value.empty()) continue;
    named += (named.empty() ? "" : ", ") + std::string(variable) + "=" + OneLine(value);
  }
  return named;
}

bool FirstDriverIs(const std::string& drivers, std::string_view name) {
  return std::string_view(drivers).substr(0, drivers.find(',')) == name;
}

// Whether libdecor will find a plugin to draw the title bar with, looking where it looks.
bool DecorationPluginFound() {
  const std::string own = Environment("LIBDECOR_PLUGIN_DIR");
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(own.empty() ? TEPERINO_LIBDECOR_PLUGIN_DIR : own, error)) {
    if (entry.path().extension() == ".so") return true;
  }
  return false;
}

// Where the X11 window goes, at first without its frame: the window manager says how large that is later.
WindowPlacement FirstX11Placement(const XDesktop& desktop, ScreenArea& usable) {
  SDL_Rect bounds{0, 0, kScreenWidth, kScreenHeight};
  if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) return {1, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED};
  usable = {bounds.x, bounds.y, bounds.w, bounds.h};
  return PlaceWindow(ChooseWindowScale(desktop.dpi, usable.width, usable.height), usable, {});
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
  ~Impl() {
    if (DisplayConnectionGuard::WindowDestroyed()) DisplayConnectionGuard::BeforeTeardown();
  }

  std::optional<InstanceLock> lock;
  std::optional<DisplayConnectionGuard> displayGuard;
  SdlSession sdl;
  std::optional<Gamepads> pads;
  std::unique_ptr<SDL_Window, WindowDeleter> window;
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer;
  std::unique_ptr<FramePresenter> presenter;
  FramePacer pacer{FramePacer::Clock::now()};
  WindowActivity activity;
  wl_display* wayland = nullptr;  // SDL's connection when it drives Wayland

  void Handle(const SDL_Event& event);
  void LeaveIfWaylandLost() const;
  void FitFrame(int wantedScale, ScreenArea usable);
  void Show();
  void ToggleFullScreen();
};

void Window::Impl::Handle(const SDL_Event& event) {
  DisplayConnectionGuard::Handle(event);
  if (event.type == SDL_QUIT) LeaveIfWaylandLost();  // SDL reports a dead compositor as a quit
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

// As on X11: one line and out at once, touching nothing of a connection that is gone.
void Window::Impl::LeaveIfWaylandLost() const {
  if (wayland == nullptr || wl_display_get_error(wayland) == 0) return;
  WriteLineFromHandler("display connection lost");
  _exit(kDisplayLostExitCode);
}

// Once the window manager has framed the window: a smaller scale where the frame would not fit, and the
// framed window centred in the usable area.
void Window::Impl::FitFrame(int wantedScale, ScreenArea usable) {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kFrameNewsMs);
  while (std::chrono::steady_clock::now() < deadline && !QuitAsked()) {
    SDL_PumpEvents();
    if (SDL_GetWindowBordersSize(window.get(), &top, &left, &bottom, &right) == 0 && top + left + bottom + right > 0) {
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const WindowPlacement placed = PlaceWindow(wantedScale, usable, {left, right, top, bottom});
  SDL_SetWindowSize(window.get(), kScreenWidth * placed.scale, kScreenHeight * placed.scale);
  if (left + top > 0) MoveFrame(window.get(), placed.x - left, placed.y - top);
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
  InstallQuitSignals();
  auto impl = std::make_unique<Impl>();
  const std::string xName = Environment("DISPLAY");
  const std::string waylandName = Environment("WAYLAND_DISPLAY");
  const CompositorFacts compositor = ProbeCompositor(waylandName);
  const DriverChoice choice = ChooseDrivers(Environment("SDL_VIDEODRIVER"), !xName.empty(), compositor.compositor,
                                            waylandName);
  if (QuitAsked()) {
    whyNot = "quit before the window opened";
    return nullptr;
  }
  if (choice.drivers.empty()) {
    whyNot = choice.whyNot;
    return nullptr;
  }
  if (FirstDriverIs(choice.drivers, "x11") && !xName.empty()) {
    const XAnswer answer = ProbeXDisplay(xName);
    if (answer == XAnswer::Interrupted) {
      whyNot = "quit before the window opened";
      return nullptr;
    }
    if (answer == XAnswer::Silent) {
      whyNot = "DISPLAY=" + OneLine(xName) + " does not answer";
      return nullptr;
    }
  }
  const bool decorated = !FirstDriverIs(choice.drivers, "wayland") || DecorationPluginFound();
  if (!decorated) {
    // Instead of libdecor's own two lines; the window then has no title bar.
    SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, "0");
    WarnLine("no title bar on Wayland without a decoration plugin; install libdecor-0-plugin-1-cairo");
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, choice.drivers.c_str());
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // ours are in place
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // Pads are read even while SDL thinks no window has the keyboard (no window manager says so); the game
  // pauses by itself when it knows it is inactive.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // SDL reads the class from the environment only.
  setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 1);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", kWindowClass, 1);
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

  // Not resizable, so the window manager offers no maximise either. High-DPI: on Wayland the drawable is
  // the window's size times the output's scale, and the presenter fills it with a whole multiple.
  const bool onX11 = std::string_view(SDL_GetCurrentVideoDriver()) == "x11";
  const bool onWayland = std::string_view(SDL_GetCurrentVideoDriver()) == "wayland";
  XDesktop desktop;
  ScreenArea usable{0, 0, kScreenWidth, kScreenHeight};
  WindowPlacement placed{1, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED};
  int width = kScreenWidth;
  int height = kScreenHeight;
  if (onX11) {
    desktop = ReadXDesktop();
    placed = FirstX11Placement(desktop, usable);
    width = kScreenWidth * placed.scale;
    height = kScreenHeight * placed.scale;
  } else if (onWayland && compositor.outputWidth > 0) {
    const WaylandWindowSize size = FitWaylandWindow(compositor.outputScale, compositor.outputWidth,
                                                    compositor.outputHeight, decorated ? kWaylandTitleBarHeight : 0);
    width = size.width;
    height = size.height;
  }
  impl->window.reset(SDL_CreateWindow(caption.c_str(), placed.x, placed.y, width, height,
                                      SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!impl->window) {
    whyNot = std::string("cannot create the window: ") + SDL_GetError();
    return nullptr;
  }
  // No vsync on Wayland: SDL 2.26 spins for ever waiting for a frame from a compositor that died. The frame
  // pacer holds 60 frames a second anyway.
  const Uint32 vsync = onWayland ? 0 : SDL_RENDERER_PRESENTVSYNC;
  impl->renderer.reset(SDL_CreateRenderer(impl->window.get(), -1, SDL_RENDERER_ACCELERATED | vsync));
  if (!impl->renderer) {
    impl->renderer.reset(SDL_CreateRenderer(impl->window.get(), -1, SDL_RENDERER_SOFTWARE | vsync));
  }
  if (!impl->renderer) {
    whyNot = std::string("cannot create the renderer: ") + SDL_GetError();
    return nullptr;
  }
  // After the renderer: for OpenGL, SDL makes the X window anew. Watched first, since another client may
  // destroy it at any moment from here on.
  DisplayConnectionGuard::Watch(impl->window.get());
  SetWindowIcon(impl->window.get());
  if (onX11 && desktop.windowManager) impl->FitFrame(placed.scale, usable);
  if (onWayland) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(impl->window.get(), &info) && info.subsystem == SDL_SYSWM_WAYLAND) {
      impl->wayland = info.info.wl.display;
    }
  }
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
  impl.LeaveIfWaylandLost();
  if (DisplayConnectionGuard::WindowDestroyed() || QuitAsked()) impl.activity.Note(WindowEvent::Closed);
  while (!impl.activity.Closed() && SDL_PollEvent(&event) != 0) impl.Handle(event);
  while (impl.activity.Paused()) {
    if (SDL_WaitEventTimeout(&event, kWaitSliceMs) != 0) impl.Handle(event);
    impl.LeaveIfWaylandLost();
    if (DisplayConnectionGuard::WindowDestroyed() || QuitAsked()) impl.activity.Note(WindowEvent::Closed);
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
  impl.LeaveIfWaylandLost();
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
    impl.LeaveIfWaylandLost();
    // Rounded up: SDL counts whole milliseconds, and the loop, not SDL, decides when the wait is over.
    const auto leftMs = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(std::min<long long>(leftMs, kWaitSliceMs))) != 0) {
      impl.Handle(event);
    }
  }
}

}  // namespace platform
