#pragma once
// How large the 640x480 frame is shown in an area of output pixels: the window's or full screen's on the
// desktop, the page's in device pixels. One rule for both; they differ only in whether a frame that fills
// the limiting side still looks sharp where they draw it.
namespace platform {

enum class FitKind {
  Whole,    // a whole multiple, every game pixel a square of output pixels
  Fill,     // the limiting side filled with the aspect kept, where the whole multiple would leave much black
  FitDown,  // smaller than 1x: scaled down rather than cropped
};

struct FrameFit {
  FitKind kind = FitKind::Whole;
  int width = 0;  // in output pixels
  int height = 0;
};

// A whole multiple fills at least this share of the limiting side, or the frame fills the side instead.
inline constexpr int kWholeFillNumerator = 3;
inline constexpr int kWholeFillDenominator = 4;
// From this many device pixels per CSS pixel up, a game pixel one device pixel wider than its neighbour
// cannot be seen.
inline constexpr double kDenseRatio = 2.0;

// The largest whole multiple that fits, where it fills 3/4 of the limiting side; else, where a filled frame
// looks sharp, that side filled; and where not even 1x fits, the frame scaled down to fit. An empty area
// keeps 1x.
FrameFit FitFrame(int width, int height, bool fillLooksSharp);

// The page fills with nearest sampling (CSS), which looks even only on a dense screen.
FrameFit FitPageFrame(int width, int height, double devicePixelRatio);
// The desktop fills sharp-bilinear (FramePresenter): squares up to the next whole multiple, then smoothed
// down, which looks sharp on any screen.
FrameFit FitDesktopFrame(int width, int height);

}  // namespace platform
