/*
 * Checks which whole multiple of 640x480 pixels FitWaylandWindow picks for an output, and the
 * window size in points that goes with it, by running a table of outputs through it.
 */
#include <gtest/gtest.h>

#include "platform/desktop/linux/WaylandWindowSize.h"

namespace {

using platform::FitWaylandWindow;

struct WaylandCase {
  const char* what;
  // 0 when no scale was said, which gives the same result as 1.
  int outputScale;
  int outputWidth;
  int outputHeight;
  int titleBar;
  // Screen pixels per game pixel; the size below is 640x480 times this over the output scale,
  // rounded: 2x at scale 3 gives 1280/3, so 427, by 320.
  int multiple;
  int width;
  int height;
};

TEST(FitWaylandWindow, TheOutputsScaleWhereItFitsElseTheLargestMultipleThatDoes) {
  // In points, so it takes scale times as many pixels: at scale 2, 960 + 48 rows miss 1000, where
  // 960 + 24 would fit.
  constexpr int kTitle = 24;
  const WaylandCase cases[] = {
      {"scale 1", 1, 1920, 1080, kTitle, 1, 640, 480},
      {"scale 2 on 1920x1080: 2x, 640x480 points", 2, 1920, 1080, kTitle, 2, 640, 480},
      {"scale 2 on 3840x2160", 2, 3840, 2160, kTitle, 2, 640, 480},
      {"scale 3 on 1920x1080: 3x would be 1440 rows, so 2x in 427x320 points", 3, 1920, 1080, kTitle, 2, 427, 320},
      {"scale 3 on 3840x2160", 3, 3840, 2160, kTitle, 3, 640, 480},
      {"scale 2 where the title bar tips it over", 2, 1280, 1000, kTitle, 1, 320, 240},
      {"scale 2 without a title bar, exactly 960 rows", 2, 1280, 960, 0, 2, 640, 480},
      {"scale 4 on 1920x1080: 2x", 4, 1920, 1080, kTitle, 2, 320, 240},
      {"an output too small even at 1x", 2, 800, 600, kTitle, 1, 320, 240},
      {"no scale said", 0, 1920, 1080, kTitle, 1, 640, 480},
  };
  for (const WaylandCase& c : cases) {
    const auto size = FitWaylandWindow(c.outputScale, c.outputWidth, c.outputHeight, c.titleBar);
    EXPECT_EQ(size.multiple, c.multiple) << c.what;
    EXPECT_EQ(size.width, c.width) << c.what;
    EXPECT_EQ(size.height, c.height) << c.what;
  }
}

}  // namespace
