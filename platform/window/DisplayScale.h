#pragma once
// The window's whole-number scale from what the desktop says of its own: on X11 the Xft.dpi resource
// (96 dpi is 1x). The window asks once, before it opens. Wayland's output scale needs nothing here: SDL
// hands the window a high-DPI drawable and the presenter fills it.
#include <optional>

namespace platform {

inline constexpr double kBaseDpi = 96.0;

// floor(dpi / 96), at least 1, and no larger than lets 640s x 480s fit the usable area.
int ChooseWindowScale(std::optional<double> dpi, int usableWidth, int usableHeight);

// The Xft.dpi resource of the X display the environment names; empty when unset, unreadable or not X11.
std::optional<double> ReadXftDpi();

}  // namespace platform
