// Xlib error handlers for the game's window: a lost connection prints one line and leaves at once with
// _exit (no destructor, no further X call; the kernel frees the single-copy lock); errors that mean our
// window is gone (WindowFate) are swallowed, so that the game can close as if asked to.
#include "platform/desktop/linux/DisplayConnection.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>

#include "platform/desktop/linux/QuitSignals.h"
#include "platform/desktop/linux/WindowFate.h"

namespace platform {

namespace {

// Xlib calls its handlers with no user data: the one window of the process lives here.
std::atomic<unsigned long> guardedWindow{0};
std::atomic<bool> windowDestroyed{false};
std::atomic<int> glxRequest{0};
std::atomic<int> glxFirstError{0};
Display* guardedDisplay = nullptr;
XErrorHandler previousErrorHandler = nullptr;

WatchedWindow Watched() {
  return {guardedWindow.load(), windowDestroyed.load(), glxRequest.load(), glxFirstError.load()};
}

int OnConnectionLost(Display*) { LeaveOnDisplayLost(); }

int OnError(Display* display, XErrorEvent* error) {
  switch (FateOfXError(error->error_code, error->request_code, error->resourceid, Watched())) {
    case WindowFate::Closed:
      windowDestroyed = true;
      return 0;
    case WindowFate::Ignore:
      return 0;
    case WindowFate::NotOurs:
      break;
  }
  return previousErrorHandler != nullptr ? previousErrorHandler(display, error) : 0;
}

}  // namespace

void LeaveOnDisplayLost() {
  WriteLineFromHandler("display connection lost");
  _exit(kDisplayLostExitCode);
}

DisplayConnectionGuard::DisplayConnectionGuard() {
  windowDestroyed = false;
  previousErrorHandler = XSetErrorHandler(OnError);
  XSetIOErrorHandler(OnConnectionLost);
}

DisplayConnectionGuard::~DisplayConnectionGuard() {
  XSetErrorHandler(previousErrorHandler);
  XSetIOErrorHandler(nullptr);
  guardedWindow = 0;
  guardedDisplay = nullptr;
  glxRequest = glxFirstError = 0;
}

void DisplayConnectionGuard::Watch(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  guardedDisplay = info.info.x11.display;
  int request = 0;
  int firstEvent = 0;
  int firstError = 0;
  if (XQueryExtension(guardedDisplay, "GLX", &request, &firstEvent, &firstError)) {
    glxRequest = request;
    glxFirstError = firstError;
  }
  guardedWindow = info.info.x11.window;
}

bool DisplayConnectionGuard::WindowDestroyed() { return windowDestroyed.load(); }

void DisplayConnectionGuard::Handle(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr) return;
  const SDL_SysWMmsg& message = *event.syswm.msg;
  if (message.subsystem != SDL_SYSWM_X11) return;
  const XEvent& x = message.msg.x11.event;
  const Window about = x.type == DestroyNotify ? x.xdestroywindow.window : x.xany.window;
  if (FateOfXEvent(x.type, about, Watched()) == WindowFate::Closed) windowDestroyed = true;
}

void DisplayConnectionGuard::BeforeTeardown() {
  if (!windowDestroyed.load() || guardedDisplay == nullptr || guardedWindow.load() == 0) return;
  // SDL hides a window before destroying it and waits in XIfEvent for its UnmapNotify, which a window
  // that is already gone never sends: this one ends that wait.
  XEvent unmapped{};
  unmapped.xunmap.type = UnmapNotify;
  unmapped.xunmap.display = guardedDisplay;
  unmapped.xunmap.window = unmapped.xunmap.event = guardedWindow.load();
  XPutBackEvent(guardedDisplay, &unmapped);
}

}  // namespace platform
