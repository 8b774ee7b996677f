// The SDL window's Linux side: X11 or native Wayland, chosen and looked at before SDL opens either; the
// X connection guard; the window's frame and place from the desktop's scale; the single-copy lock and the
// quit signals.
#include <SDL.h>
#include <SDL_syswm.h>
#include <wayland-client.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/canvas/Canvas.h"
#include "platform/core/Environment.h"
#include "platform/core/MessageText.h"
#include "platform/core/StartTrace.h"
#include "platform/desktop/DesktopSystem.h"
#include "platform/desktop/WindowScale.h"
#include "platform/desktop/linux/DisplayConnection.h"
#include "platform/desktop/linux/DisplayProbe.h"
#include "platform/desktop/linux/DriverChoice.h"
#include "platform/desktop/linux/FrameExtents.h"
#include "platform/desktop/linux/InstanceLock.h"
#include "platform/desktop/linux/LibdecorLines.h"
#include "platform/desktop/linux/QuitSignals.h"
#include "platform/desktop/linux/WaylandWindowSize.h"
#include "platform/desktop/linux/XDesktop.h"
#include "platform/system/Warning.h"

namespace platform {

namespace {

// The class the desktop entry names (StartupWMClass), whatever the executable is called.
constexpr const char* kWindowClass = "teperino";
// SDL 3's name, which sdl2-compat sets for SDL 2 programs that do not scale their windows themselves.
constexpr const char* kWaylandScaleToDisplayHint = "SDL_VIDEO_WAYLAND_SCALE_TO_DISPLAY";
// The title bar libdecor's cairo plugin draws above the window on Wayland, in points.
constexpr int kWaylandTitleBarHeight = 24;
// How long a window manager may take to say how large its frame is.
constexpr int kFrameNewsMs = 500;

bool FirstDriverIs(const std::string& drivers, std::string_view name) {
  return std::string_view(drivers).substr(0, drivers.find(',')) == name;
}

// Whether libdecor will find a plugin to draw the title bar with, looking where it looks.
bool DecorationPluginFound() {
  const std::string own = EnvironmentValue("LIBDECOR_PLUGIN_DIR");
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator(own.empty() ? TEPERINO_LIBDECOR_PLUGIN_DIR : own, error)) {
    if (entry.path().extension() == ".so") return true;
  }
  return false;
}

// SDL's first renderer on Linux is OpenGL's, unless the user names another: the sanitized tests name the
// software one, which keeps Mesa out of the process.
bool OpenGlRendererFirst() {
  const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return named == nullptr || *named == '\0' || SDL_strcasecmp(named, "opengl") == 0;
}

// Where the X11 window goes, at first without its frame: the window manager says how large that is later.
WindowPlacement FirstX11Placement(const XDesktop& desktop, ScreenArea& usable) {
  SDL_Rect bounds{0, 0, kScreenWidth, kScreenHeight};
  if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) return {1, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED};
  usable = {bounds.x, bounds.y, bounds.w, bounds.h};
  return PlaceWindow(ChooseWindowScale(desktop.dpi, usable.width, usable.height), usable, {});
}

}  // namespace

// The lock is let go last, after the X guard, which stays until SDL has closed its display.
struct DesktopSystem::State {
  std::optional<InstanceLock> lock;
  std::optional<DisplayConnectionGuard> displayGuard;
  CompositorFacts compositor;
  bool decorated = true;
  std::optional<LibdecorLinesHeld> libdecorLines;  // from the game's own line until SDL has started
  bool onX11 = false;
  bool onWayland = false;
  XDesktop desktop;
  ScreenArea usable{0, 0, kScreenWidth, kScreenHeight};
  WindowPlacement placed{1, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED};
  wl_display* wayland = nullptr;  // SDL's connection when it drives Wayland

  void FitFrame(SDL_Window* window) const;
};

// Once the window manager has framed the window: a smaller scale where the frame would not fit, and the
// framed window centred in the usable area.
void DesktopSystem::State::FitFrame(SDL_Window* window) const {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kFrameNewsMs);
  while (std::chrono::steady_clock::now() < deadline && !QuitAsked()) {
    SDL_PumpEvents();
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 && top + left + bottom + right > 0) {
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const WindowPlacement fitted = PlaceWindow(placed.scale, usable, {left, right, top, bottom});
  SDL_SetWindowSize(window, kScreenWidth * fitted.scale, kScreenHeight * fitted.scale);
  if (left + top > 0) MoveFrame(window, fitted.x - left, fitted.y - top);
}

DesktopSystem::DesktopSystem(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Last of the window's teardown, after SDL has closed the display. What follows, a sanitizer's leak check
// say, cannot hang on the display, and a loaded machine may take longer than the grace over it.
DesktopSystem::~DesktopSystem() { DisarmQuitGrace(); }

std::unique_ptr<DesktopSystem> DesktopSystem::Prepare(std::string& whyNot) {
  InstallQuitSignals();
  auto state = std::make_unique<State>();
  const std::string xName = EnvironmentValue("DISPLAY");
  const std::string waylandName = EnvironmentValue("WAYLAND_DISPLAY");
  state->compositor = ProbeCompositor(waylandName);
  const DriverChoice choice =
      ChooseDrivers(EnvironmentValue("SDL_VIDEODRIVER"), !xName.empty(), state->compositor.compositor, waylandName);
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
  MarkStart("display probe");
  state->decorated = !FirstDriverIs(choice.drivers, "wayland") || DecorationPluginFound();
  if (!state->decorated) {
    // Instead of libdecor's own two lines; the window then has no title bar.
    SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, "0");
    WarnLine("no title bar on Wayland without a decoration plugin; install libdecor-0-plugin-1-cairo");
    state->libdecorLines.emplace();  // SDL 3 opens libdecor all the same, which would say it twice more
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, choice.drivers.c_str());
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // ours are in place
  // The window's size on Wayland is ours to scale (FitWaylandWindow): sdl2-compat would otherwise count it
  // in the output's pixels and show the 2x window of a scale-2 output at 1x. It sets the hint itself as
  // SDL starts, so only the environment outranks it; a player's own setting stays. SDL 2 has no such hint.
  setenv(kWaylandScaleToDisplayHint, "0", 0);
  // SDL reads the class from the environment only.
  setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 1);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", kWindowClass, 1);
  state->displayGuard.emplace();
  return std::unique_ptr<DesktopSystem>(new DesktopSystem(std::move(state)));
}

std::string DesktopSystem::DisplayNamed() const {
  std::string named;
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const std::string value = EnvironmentValue(variable);
    if (value.empty()) continue;
    named += (named.empty() ? "" : ", ") + std::string(variable) + "=" + OneLine(value);
  }
  return named;
}

bool DesktopSystem::TakeLock(const std::string& caption, std::string& whyNot) {
  if (state_->libdecorLines) state_->libdecorLines->End();  // SDL has started
  state_->lock.emplace(caption);
  return LockHeld(state_->lock->Result(), state_->lock->WhyNot(), whyNot);
}

// High-DPI: on X11 the window is a whole multiple from the desktop's dpi; on Wayland the drawable is the
// window's size times the output's scale, and the presenter fills it with a whole multiple.
WindowPlan DesktopSystem::PlanWindow() {
  State& state = *state_;
  state.onX11 = std::string_view(SDL_GetCurrentVideoDriver()) == "x11";
  state.onWayland = std::string_view(SDL_GetCurrentVideoDriver()) == "wayland";
  // No vsync on Wayland: SDL 2.26 spins for ever waiting for a frame from a compositor that died. The frame
  // pacer holds 60 frames a second anyway.
  WindowPlan plan{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth, kScreenHeight, !state.onWayland};
  plan.openGl = OpenGlRendererFirst();
  if (state.onX11) {
    state.desktop = ReadXDesktop();
    MarkStart("X desktop read");
    state.placed = FirstX11Placement(state.desktop, state.usable);
    plan.x = state.placed.x;
    plan.y = state.placed.y;
    plan.width = kScreenWidth * state.placed.scale;
    plan.height = kScreenHeight * state.placed.scale;
  } else if (state.onWayland && state.compositor.outputWidth > 0) {
    const WaylandWindowSize size =
        FitWaylandWindow(state.compositor.outputScale, state.compositor.outputWidth, state.compositor.outputHeight,
                         state.decorated ? kWaylandTitleBarHeight : 0);
    plan.width = size.width;
    plan.height = size.height;
  }
  return plan;
}

void DesktopSystem::WindowCreated(SDL_Window* window) { DisplayConnectionGuard::Watch(window); }

void DesktopSystem::WindowMade(SDL_Window* window) {
  State& state = *state_;
  // Again, first: a renderer that fell back past OpenGL may have made the native window anew.
  DisplayConnectionGuard::Watch(window);
  if (state.onX11 && state.desktop.windowManager) state.FitFrame(window);
  if (state.onWayland) {
    // SDL 2 tells a Wayland compositor the fixed size only once the window has been full screen; without
    // it KWin offers maximise and sway tiles the window. X11's size hints already say so.
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    SDL_SetWindowMinimumSize(window, width, height);
    SDL_SetWindowMaximumSize(window, width, height);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_WAYLAND) state.wayland = info.info.wl.display;
  }
}

void DesktopSystem::Handle(const SDL_Event& event) {
  DisplayConnectionGuard::Handle(event);
  LeaveIfDisplayLost();  // SDL reports a dead compositor as a quit, or as nothing at all
}

bool DesktopSystem::Ended() const {
  LeaveIfDisplayLost();
  return WindowGone() || QuitAsked();
}

bool DesktopSystem::WindowGone() const { return DisplayConnectionGuard::WindowDestroyed(); }

void DesktopSystem::LeaveIfDisplayLost() const {
  // A compositor gone away, as on X11: one line and out at once, touching nothing of the connection.
  if (state_->wayland != nullptr && wl_display_get_error(state_->wayland) != 0) LeaveOnDisplayLost();
}

void DesktopSystem::BeforeTeardown() {
  RestartQuitGrace();
  if (DisplayConnectionGuard::WindowDestroyed()) DisplayConnectionGuard::BeforeTeardown();
}

void DesktopSystem::CannotStart(const std::string&) const {}  // the stderr line is seen where it started
void DesktopSystem::TellPlayer(const std::string&) const {}   // and so are the lines of what is missing

}  // namespace platform
