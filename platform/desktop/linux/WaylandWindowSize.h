#pragma once
// The window's size and picture on a Wayland output: pure arithmetic, asked once before the window opens.

namespace platform {

// On Wayland the window's size is counted in the output's points (pixels / outputScale) and its picture in
// pixels. The picture is the largest whole multiple, never above the output's scale, that fits the output's
// pixels with the title bar (in points); the window is that picture in points, rounded up.
struct WaylandWindowSize {
  int multiple = 1;
  int width = 0;
  int height = 0;
};
WaylandWindowSize FitWaylandWindow(int outputScale, int outputWidth, int outputHeight, int titleBarHeight);

}  // namespace platform
