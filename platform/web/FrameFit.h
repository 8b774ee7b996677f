#pragma once
// How large the browser's page shows the 640x480 frame in an area of device pixels. The desktop reaches its
// whole multiple through SDL's integer scaling (FramePresenter), which also centres the picture on black.
namespace platform {

enum class FitKind {
  Whole,    // a whole multiple, every game pixel a square of device pixels
  Fill,     // the limiting side filled, game pixels a device pixel apart in width, on a dense screen only
  FitDown,  // smaller than 1x: scaled down rather than cropped
};

struct FrameFit {
  FitKind kind = FitKind::Whole;
  int width = 0;  // in device pixels
  int height = 0;
};

// A whole multiple fills at least this share of the limiting side, or the frame fills the side instead.
inline constexpr int kWholeFillNumerator = 3;
inline constexpr int kWholeFillDenominator = 4;
// From this many device pixels per CSS pixel up, a game pixel one device pixel wider than its neighbour
// cannot be seen.
inline constexpr double kDenseRatio = 2.0;

// The largest whole multiple that fits, where it fills 3/4 of the limiting side; else, on a dense screen,
// that side filled; and where not even 1x fits, the frame scaled down to fit, on any screen. An empty area
// keeps 1x.
FrameFit FitFrame(int width, int height, double devicePixelRatio);

}  // namespace platform
