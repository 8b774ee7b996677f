#pragma once
// What the X display the environment names says of itself: its Xft.dpi resource (empty when unset or
// unreadable), and whether a window manager runs there (it then adds a frame, and says how large).
#include <optional>

namespace platform {

struct XDesktop {
  std::optional<double> dpi;
  bool windowManager = false;
};
XDesktop ReadXDesktop();

}  // namespace platform
