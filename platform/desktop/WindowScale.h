#pragma once
// The window's whole-number scale and place from what the desktop says of its own (on X11 the Xft.dpi
// resource, on Windows the monitor's dpi, 96 dpi being 1x): pure arithmetic, asked once before the window
// opens and again once the window manager has said how large its frame is.
#include <optional>

namespace platform {

inline constexpr double kBaseDpi = 96.0;

// floor(dpi / 96), at least 1, and no larger than lets 640s x 480s fit the usable area.
int ChooseWindowScale(std::optional<double> dpi, int usableWidth, int usableHeight);

// The room the desktop leaves for windows, in the display's own coordinates.
struct ScreenArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};
// What the window manager adds around the window: title bar and borders.
struct WindowFrame {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};
// Where the window's inside goes and at which scale.
struct WindowPlacement {
  int scale = 1;
  int x = 0;
  int y = 0;
};

// The wanted scale, lowered until the window and its frame fit the usable area, framed window centred
// there; at 1x a window larger than the area is pinned to its top left, so that the title bar stays in reach.
WindowPlacement PlaceWindow(int wantedScale, ScreenArea usable, WindowFrame frame);

}  // namespace platform
