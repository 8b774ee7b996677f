// The SDL window's Windows side: the single-copy mutex (a second copy raises the first one's window and
// leaves without a word), the whole-multiple scale from the monitor's dpi (the program is per-monitor dpi
// aware by its manifest), the window's frame from Windows' own arithmetic, and the ends that are not a
// close: Ctrl+C in a console, log off and shut down. A start that cannot start says so in a message box
// too, since nobody sees a windowed program's stderr.
// Limits: the scale is chosen once, at the start, on the main monitor; SDL keeps the window's size in pixels
// when it is dragged to a monitor of another dpi.
#include <SDL.h>
#include <SDL_syswm.h>
#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>

#include "platform/canvas/Canvas.h"
#include "platform/core/MessageText.h"
#include "platform/desktop/DesktopSystem.h"
#include "platform/desktop/windows/InstanceMutex.h"
#include "platform/desktop/windows/QuitEvents.h"
#include "platform/desktop/windows/WindowPlanForDpi.h"
#include "platform/system/Program.h"
#include "platform/system/windows/WideText.h"

namespace platform {

namespace {

// The window procedure SDL gave the window; ours sees the session's end first and hands it the rest.
WNDPROC sdlWindowProcedure = nullptr;

LRESULT CALLBACK WatchSession(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_QUERYENDSESSION) {
    NoteSessionEnding();
    return TRUE;  // nothing to save: the session may end
  }
  if (message == WM_ENDSESSION && wParam != FALSE) LeaveAsSessionEnds();
  return CallWindowProcW(sdlWindowProcedure, window, message, wParam, lParam);
}

// A program started from a console has none of its own: its messages go to that console, and a Ctrl+C
// there reaches it. Redirected, stderr stays where it was sent.
void UseParentConsole() {
  const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  if (error != nullptr && error != INVALID_HANDLE_VALUE) return;
  if (AttachConsole(ATTACH_PARENT_PROCESS) == 0) return;
  FILE* reopened = nullptr;
  freopen_s(&reopened, "CONOUT$", "w", stderr);
}

// The monitor's dpi, 96 being 1x; none when SDL cannot say.
std::optional<double> DisplayDpi(int display) {
  float diagonal = 0;
  float horizontal = 0;
  float vertical = 0;
  if (SDL_GetDisplayDPI(display, &diagonal, &horizontal, &vertical) != 0 || horizontal <= 0) return std::nullopt;
  return horizontal;
}

}  // namespace

struct DesktopSystem::State {
  std::optional<InstanceMutex> lock;
  bool refusedQuietly = false;  // a second copy: the first one's window says it all
  HWND window = nullptr;
};

DesktopSystem::DesktopSystem(std::unique_ptr<State> state) : state_(std::move(state)) {}
DesktopSystem::~DesktopSystem() = default;

std::unique_ptr<DesktopSystem> DesktopSystem::Prepare(std::string&) {
  UseParentConsole();
  std::setvbuf(stderr, nullptr, _IONBF, 0);  // msvcrt buffers it when it is a pipe
  InstallQuitEvents();
  // The window's class icon from the program's resources: every size Explorer shows, not one scaled.
  SDL_SetHint(SDL_HINT_WINDOWS_INTRESOURCE_ICON, "1");
  SDL_SetHint(SDL_HINT_WINDOWS_INTRESOURCE_ICON_SMALL, "1");
  return std::unique_ptr<DesktopSystem>(new DesktopSystem(std::make_unique<State>()));
}

std::string DesktopSystem::DisplayNamed() const { return "the desktop"; }

bool DesktopSystem::TakeLock(const std::string& caption, std::string& whyNot) {
  state_->lock.emplace(caption);
  // The running copy's window comes to the front instead of a message box.
  if (state_->lock->Result() == LockOutcome::AnotherCopy) state_->refusedQuietly = RaiseRunningCopy(caption);
  return LockHeld(state_->lock->Result(), state_->lock->WhyNot(), whyNot);
}

// The room the taskbar leaves on the main monitor, and its dpi; without the room, 1x centred.
WindowPlan DesktopSystem::PlanWindow() {
  SDL_Rect bounds{0, 0, kScreenWidth, kScreenHeight};
  if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) {
    return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth, kScreenHeight, true};
  }
  return PlanWindowForDpi(DisplayDpi(0), {bounds.x, bounds.y, bounds.w, bounds.h});
}

// Only its own program destroys it here.
void DesktopSystem::WindowCreated(SDL_Window*) {}

void DesktopSystem::WindowMade(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS) return;
  state_->window = info.info.win.window;
  sdlWindowProcedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(state_->window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchSession)));
}

void DesktopSystem::Handle(const SDL_Event&) {}

bool DesktopSystem::Ended() const { return QuitAsked(); }

// Only its own program destroys it here, and the desktop does not go away under a running program.
bool DesktopSystem::WindowGone() const { return false; }
void DesktopSystem::LeaveIfDisplayLost() const {}

// SDL's procedure back, before SDL destroys the window.
void DesktopSystem::BeforeTeardown() {
  if (state_->window == nullptr || sdlWindowProcedure == nullptr) return;
  SetWindowLongPtrW(state_->window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(sdlWindowProcedure));
  state_->window = nullptr;
}

void DesktopSystem::TellPlayer(const std::string& notice) const {
  MessageBoxW(state_->window, WideText(notice).c_str(), WideText(ProgramShortName()).c_str(), MB_OK | MB_ICONWARNING);
}

void DesktopSystem::CannotStart(const std::string& whyNot) const {
  if (state_->refusedQuietly) return;
  const std::wstring text = WideText("cannot start: " + OneLine(whyNot, 1000));
  MessageBoxW(nullptr, text.c_str(), WideText(ProgramShortName()).c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace platform
