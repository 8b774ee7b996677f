// The desktop's own word on scale and framing, read from the X display the environment names.
#include "platform/desktop/linux/XDesktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <cstdlib>
#include <memory>
#include <type_traits>

namespace platform {

namespace {

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
struct DatabaseCloser {
  void operator()(XrmDatabase database) const { XrmDestroyDatabase(database); }
};

std::optional<double> XftDpi(Display* display) {
  const char* resources = XResourceManagerString(display);
  if (resources == nullptr) return std::nullopt;
  XrmInitialize();
  const std::unique_ptr<std::remove_pointer_t<XrmDatabase>, DatabaseCloser> database(XrmGetStringDatabase(resources));
  if (!database) return std::nullopt;
  char* type = nullptr;
  XrmValue value{};
  if (!XrmGetResource(database.get(), "Xft.dpi", "Xft.Dpi", &type, &value) || value.addr == nullptr) {
    return std::nullopt;
  }
  char* end = nullptr;
  const double dpi = std::strtod(value.addr, &end);
  if (end == value.addr) return std::nullopt;
  return dpi;
}

// A window manager that follows the desktop conventions names its own window on the root.
bool HasWindowManager(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &after, &data);
  const bool found = status == Success && type == XA_WINDOW && count == 1;
  if (data != nullptr) XFree(data);
  return found;
}

}  // namespace

XDesktop ReadXDesktop() {
  XDesktop desktop;
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr || name[0] == '\0') return desktop;
  // A connection of our own for a moment: the resources are a property of the root window, read at open.
  const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(name));
  if (!display) return desktop;
  desktop.windowManager = HasWindowManager(display.get());
  desktop.dpi = XftDpi(display.get());
  return desktop;
}

}  // namespace platform
