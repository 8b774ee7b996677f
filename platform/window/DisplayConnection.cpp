// Xlib error handlers for the game's window: a lost connection prints one line and leaves at once with
// _exit (no destructor, no further X call; the kernel frees the single-copy lock); protocol errors about
// our window after another client destroyed it are swallowed, so that the game can close as if asked to.
#include "platform/window/DisplayConnection.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// Xlib calls its handlers with no user data: the one window of the process lives here.
std::atomic<unsigned long> guardedWindow{0};
std::atomic<bool> windowDestroyed{false};
XErrorHandler previousErrorHandler = nullptr;

void WriteAll(const char* text, std::size_t length) {
  while (length > 0) {
    const ssize_t written = ::write(STDERR_FILENO, text, length);
    if (written <= 0) return;
    text += written;
    length -= static_cast<std::size_t>(written);
  }
}

int OnConnectionLost(Display*) {
  // Async-signal-safe calls only: the process may be anywhere inside Xlib.
  const char* program = program_invocation_short_name;
  WriteAll(program, std::strlen(program));
  static constexpr char kLine[] = ": display connection lost\n";
  WriteAll(kLine, sizeof kLine - 1);
  _exit(kDisplayLostExitCode);
}

bool AboutOurWindow(const XErrorEvent& error) {
  const bool missing = error.error_code == BadWindow || error.error_code == BadDrawable;
  return missing && error.resourceid == guardedWindow.load();
}

int OnError(Display* display, XErrorEvent* error) {
  if (windowDestroyed.load() || AboutOurWindow(*error)) {
    windowDestroyed = true;
    return 0;
  }
  return previousErrorHandler != nullptr ? previousErrorHandler(display, error) : 0;
}

}  // namespace

DisplayConnectionGuard::DisplayConnectionGuard() {
  windowDestroyed = false;
  previousErrorHandler = XSetErrorHandler(OnError);
  XSetIOErrorHandler(OnConnectionLost);
}

DisplayConnectionGuard::~DisplayConnectionGuard() {
  XSetErrorHandler(previousErrorHandler);
  XSetIOErrorHandler(nullptr);
  guardedWindow = 0;
}

void DisplayConnectionGuard::Watch(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  guardedWindow = info.info.x11.window;
}

bool DisplayConnectionGuard::WindowDestroyed() { return windowDestroyed.load(); }
void DisplayConnectionGuard::Handle(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr) return;
  const SDL_SysWMmsg& message = *event.syswm.msg;
  if (message.subsystem != SDL_SYSWM_X11) return;
  const XEvent& x = message.msg.x11.event;
  if (x.type == DestroyNotify && x.xdestroywindow.window == guardedWindow.load()) windowDestroyed = true;
}

}  // namespace platform
