/*
 * Checks how a 640 by 480 picture is sized to fit an area, with one table of cases for each of two
 * functions. FitPageFrame gets the area and a pixel ratio, FitDesktopFrame the area alone, and
 * both return a kind with a width and height. Each row pairs the inputs with the exact result
 * expected, and the loops add bounds that must hold whatever the row says. The second loop also
 * runs the page function at ratio 1.0 on the same screens, pinning where the two choose
 * differently.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "platform/shared/FrameFit.h"

namespace {

using platform::FitDesktopFrame;
using platform::FitKind;
using platform::FitPageFrame;

struct FitCase {
  const char* what;
  int width;
  int height;
  // From 2 upwards a frame may be filled instead of kept whole: 1279x959 gives Fill at 2.0 but
  // stays at 1x at 1.99.
  double ratio;
  FitKind kind;
  // The side that does not limit the fit is rounded down, but never below one pixel: 1170 wide
  // gives 1170 * 3/4 = 877.5, so 877 high, while a 1x1 area still gives 1x1.
  int shownWidth;
  int shownHeight;
};

TEST(FitPageFrame, WholeMultipleFillOrFitDown) {
  // Ordered comparisons with NaN are false, so this row catches a density check written the wrong
  // way round, such as "not below 2".
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  const FitCase cases[] = {
      {"exactly 1x", 640, 480, 1.0, FitKind::Whole, 640, 480},
      {"a 1080p desktop: 2x, as before", 1920, 1080, 1.0, FitKind::Whole, 1280, 960},
      {"a laptop at 1x stays whole however little it fills", 1366, 768, 1.0, FitKind::Whole, 640, 480},
      {"the same laptop at 1.5: 2x fills 5/6 of the height", 2049, 1152, 1.5, FitKind::Whole, 1280, 960},
      {"the same laptop at 3: 4x fills 5/6 of the height", 4098, 2304, 3.0, FitKind::Whole, 2560, 1920},
      {"a phone in portrait: 1x would be 55 %, so fill", 1170, 2532, 3.0, FitKind::Fill, 1170, 877},
      {"a phone in landscape: 2x fills 82 %", 2532, 1170, 3.0, FitKind::Whole, 1280, 960},
      {"a tablet in portrait at 2: 2x fills 78 %", 1640, 2360, 2.0, FitKind::Whole, 1280, 960},
      {"exactly 3/4 of the limiting side stays whole", 2000, 640, 2.0, FitKind::Whole, 640, 480},
      {"just under 3/4 fills the height", 2000, 641, 2.0, FitKind::Fill, 854, 641},
      {"just under 2x on a dense screen fills the height", 1279, 959, 2.0, FitKind::Fill, 1278, 959},
      {"just under 2x below ratio 2 stays 1x", 1279, 959, 1.99, FitKind::Whole, 640, 480},
      {"a ratio that is not a number is not dense", 1170, 2532, kNaN, FitKind::Whole, 640, 480},
      {"500x400: fit down to the width, not cropped", 500, 400, 1.0, FitKind::FitDown, 500, 375},
      {"too short: fit down to the height", 1000, 300, 1.0, FitKind::FitDown, 400, 300},
      {"one pixel short of 1x in width", 639, 1000, 1.0, FitKind::FitDown, 639, 479},
      {"a sliver still shows a pixel", 1, 1, 1.0, FitKind::FitDown, 1, 1},
      {"an empty area keeps 1x", 0, 0, 1.0, FitKind::Whole, 640, 480},
      {"a negative area keeps 1x", -640, 480, 2.0, FitKind::Whole, 640, 480},
      {"a huge area does not overflow", 1 << 30, 1 << 29, 3.0, FitKind::Whole, 715827840, 536870880},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto fit = FitPageFrame(c.width, c.height, c.ratio);
    EXPECT_EQ(fit.kind, c.kind) << c.what;
    EXPECT_EQ(fit.width, c.shownWidth) << c.what;
    EXPECT_EQ(fit.height, c.shownHeight) << c.what;
    // The limit is at least 640 because an empty or negative area still gets the 1x frame, which
    // is larger than the area itself.
    EXPECT_LE(fit.width, std::max(c.width, 640)) << c.what;
    EXPECT_LE(fit.height, std::max(c.height, 480)) << c.what;
  }
}

// Full screen on the screens players have, at 100 %: the desktop fills where the whole multiple leaves more
// than a quarter of the height black, sharp-bilinear; the page at a ratio of 1 keeps its squares there, as
// its nearest sampling would show uneven pixels.
struct ScreenCase {
  int width;
  int height;
  FitKind desktop;
  int desktopWidth;
  int desktopHeight;
  FitKind page;
};

TEST(FitDesktopFrame, FillsWhereTheWholeMultipleLeavesMuchBlack) {
  // For 1280x800, 1x covers 480/800 = 60 %, under 3/4, so the height is filled and the width is
  // 800 * 4/3, cut to 1066.
  const ScreenCase cases[] = {
      {1366, 768, FitKind::Fill, 1024, 768, FitKind::Whole},     // 1x would be 62.5 % of the height
      {1280, 800, FitKind::Fill, 1066, 800, FitKind::Whole},     // 60 %
      {1600, 900, FitKind::Fill, 1200, 900, FitKind::Whole},     // 53 %
      {1440, 900, FitKind::Fill, 1200, 900, FitKind::Whole},     // 53 %
      {1024, 768, FitKind::Fill, 1024, 768, FitKind::Whole},     // 62.5 %
      {1920, 1080, FitKind::Whole, 1280, 960, FitKind::Whole},   // 89 %
      {1920, 1200, FitKind::Whole, 1280, 960, FitKind::Whole},   // 80 %
      {2560, 1440, FitKind::Whole, 1920, 1440, FitKind::Whole},  // exactly 3x
      {2880, 1800, FitKind::Whole, 1920, 1440, FitKind::Whole},  // 3x, 80 %
      {3840, 2160, FitKind::Whole, 2560, 1920, FitKind::Whole},  // 4K: 4x, 89 %
      {1280, 1024, FitKind::Whole, 1280, 960, FitKind::Whole},   // 2x, limited by the width
      {800, 600, FitKind::Whole, 640, 480, FitKind::Whole},      // 80 %
      {640, 480, FitKind::Whole, 640, 480, FitKind::Whole},
      {600, 400, FitKind::FitDown, 533, 400, FitKind::FitDown},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    const auto desktop = FitDesktopFrame(c.width, c.height);
    EXPECT_EQ(desktop.kind, c.desktop);
    EXPECT_EQ(desktop.width, c.desktopWidth);
    EXPECT_EQ(desktop.height, c.desktopHeight);
    // The filled frame keeps the aspect within a pixel and fills at least 3/4 of the height.
    EXPECT_LE(std::abs(desktop.width * 3 - desktop.height * 4), 4);
    // Cross-multiplied to stay in integers. It suits landscape rows only: a portrait 768x1366
    // screen has room for about 576 rows of picture, far below 3/4 of its height.
    EXPECT_GE(desktop.height * 4, c.height * 3);
    EXPECT_EQ(FitPageFrame(c.width, c.height, 1.0).kind, c.page);
  }
}

}  // namespace
