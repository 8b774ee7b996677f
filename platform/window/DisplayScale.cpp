/*
 * Works out how large the window opens and where. ReadXDesktop asks the X server for two facts,
 * the font resolution and whether a window manager runs. On X11 the resolution passes through
 * ChooseWindowScale, and PlaceWindow turns the scale into a position, once with an empty frame and
 * again when the real frame is known. FitWaylandWindow does the sizing for Wayland from the
 * output's scale and size. The three sizing functions keep no state and call no X function.
 */
#include "platform/window/DisplayScale.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xresource.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <type_traits>

#include "platform/canvas/Canvas.h"

namespace platform {

namespace {

// Beyond any real desktop; keeps a silly resource from asking for an absurd window.
constexpr double kMaxDpi = 96.0 * 16;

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
  // The value points into the database, so it has to be parsed before the database is destroyed on
  // return.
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
  // A missing property still reports Success, with type None and count 0, so all three tests are
  // needed.
  const bool found = status == Success && type == XA_WINDOW && count == 1;
  if (data != nullptr) XFree(data);
  return found;
}

}  // namespace

int ChooseWindowScale(std::optional<double> dpi, int usableWidth, int usableHeight) {
  if (!dpi || !std::isfinite(*dpi) || *dpi < kBaseDpi) return 1;
  // The cap comes before the cast, so a huge dpi cannot overflow the int. 288 dpi gives 3; on
  // 1920x1080 the height 1440 is too much, so the result is 2.
  int scale = static_cast<int>(std::floor(std::min(*dpi, kMaxDpi) / kBaseDpi));
  while (scale > 1 && (kScreenWidth * scale > usableWidth || kScreenHeight * scale > usableHeight)) --scale;
  return scale;
}

WindowPlacement PlaceWindow(int wantedScale, ScreenArea usable, WindowFrame frame) {
  const int frameWidth = frame.left + frame.right;
  const int frameHeight = frame.top + frame.bottom;
  int scale = std::max(wantedScale, 1);
  while (scale > 1 &&
         (kScreenWidth * scale + frameWidth > usable.width || kScreenHeight * scale + frameHeight > usable.height)) {
    --scale;
  }
  const int outerWidth = kScreenWidth * scale + frameWidth;
  const int outerHeight = kScreenHeight * scale + frameHeight;
  // The position is that of the picture inside the frame. With a 1920x1080 area at 0,0, scale 2
  // and a frame of 5 left, right and bottom and 30 on top, the outer size is 1290x995 and the
  // result is 320,72.
  return {scale, usable.x + std::max(0, (usable.width - outerWidth) / 2) + frame.left,
          usable.y + std::max(0, (usable.height - outerHeight) / 2) + frame.top};
}

WaylandWindowSize FitWaylandWindow(int outputScale, int outputWidth, int outputHeight, int titleBarHeight) {
  const int scale = std::max(outputScale, 1);
  int multiple = scale;
  const auto fits = [&](int m) {
    return kScreenWidth * m <= outputWidth && kScreenHeight * m + titleBarHeight * scale <= outputHeight;
  };
  while (multiple > 1 && !fits(multiple)) --multiple;
  // Rounds up so that the drawable is never smaller than the picture. For a 1920x1080 output at
  // scale 3 with a 24-point title bar, multiple 2 fits (960 + 72 rows), and 1280 pixels become 427
  // points, or 1281 pixels.
  const auto points = [scale](int pixels) { return (pixels + scale - 1) / scale; };
  return {multiple, points(kScreenWidth * multiple), points(kScreenHeight * multiple)};
}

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
