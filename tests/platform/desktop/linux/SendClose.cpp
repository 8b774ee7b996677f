// Asks a window to close the way a window manager's close button does: WM_DELETE_WINDOW.
// Usage: send-close WINDOW-ID
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: send-close WINDOW-ID\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "send-close: no display\n");
    return 1;
  }
  // Base 0 takes the id in decimal or, with 0x in front, in hexadecimal.
  const auto window = static_cast<::Window>(std::strtoul(argv[1], nullptr, 0));
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server sends the event to the client that created the window.
  const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
  // Waits until the server has handled the request, so an error for a bad window id arrives before
  // the connection closes.
  XSync(display, False);
  XCloseDisplay(display);
  return sent != 0 ? 0 : 1;
}
