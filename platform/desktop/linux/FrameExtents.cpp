/*
 * Finds the X11 window behind an SDL window and asks the window manager, by a client message, to
 * move it.
 */
#include "platform/desktop/linux/FrameExtents.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace platform {

namespace {

struct X11Window {
  Display* display = nullptr;
  Window window = 0;
};

X11Window X11Of(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL checks this version before it fills the rest, so it must be set before the call.
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  return {info.info.x11.display, info.info.x11.window};
}

}  // namespace

void MoveFrame(SDL_Window* window, int x, int y) {
  constexpr long kNorthWestGravity = 1;
  constexpr long kXAndY = (1L << 8) | (1L << 9);
  constexpr long kFromAPager = 2L << 12;
  const X11Window target = X11Of(window);
  if (target.display == nullptr) return;
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = target.window;
  request.xclient.message_type = XInternAtom(target.display, "_NET_MOVERESIZE_WINDOW", False);
  request.xclient.format = 32;
  // The low byte is the gravity, bits 8 and 9 say that x and y are given, and 2 from bit 12 up
  // names a pager: together 0x2301.
  request.xclient.data.l[0] = kNorthWestGravity | kXAndY | kFromAPager;
  request.xclient.data.l[1] = x;
  request.xclient.data.l[2] = y;
  XSendEvent(target.display, DefaultRootWindow(target.display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &request);
  // Xlib buffers requests; without the flush the message could wait for later traffic.
  XFlush(target.display);
}

}  // namespace platform
