#pragma once
// Which of SDL's video drivers the window tries, in order. The user's own SDL_VIDEODRIVER wins; else a live
// Wayland compositor comes first (a native window is sharp where XWayland is scaled), then X11. Never SDL's
// fallbacks that draw nowhere: without a display the game must say so, not run unseen.
#include <string>
#include <string_view>

namespace platform {

// What a registry round trip of our own found at WAYLAND_DISPLAY.
enum class Compositor {
  NotNamed,  // WAYLAND_DISPLAY unset or empty
  Absent,    // named, but nothing answers there
  Silent,    // accepts the connection and never answers
  NoSeat,    // answers, but offers no wl_seat: SDL 2.26 crashes on such a compositor
  Live,
};

struct DriverChoice {
  std::string drivers;  // for SDL_HINT_VIDEODRIVER; empty when there is none to try
  std::string whyNot;   // then the reason, for one line
};

// waylandName is WAYLAND_DISPLAY, for the reason given when it is the only display and cannot be used.
DriverChoice ChooseDrivers(std::string_view userDrivers, bool xDisplayNamed, Compositor compositor,
                           std::string_view waylandName);

}  // namespace platform
