/*
 * Checks how ChooseWindowScale picks a whole-number window scale from an optional dpi setting and
 * the usable screen size. The dpi is divided by 96 and rounded down, then limited to what fits,
 * and never falls below 1.
 */
#include "platform/window/DisplayScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace {

using platform::ChooseWindowScale;

// One row; an empty dpi stands for a desktop with no setting.
struct ScaleCase {
  const char* what;
  std::optional<double> dpi;
  int usableWidth;
  int usableHeight;
  int scale;
};

// The rows fit a 640 by 480 window: 1280 by 959 is one row short of scale 2, and 2160 rows hold
// four times 480 but not five. The last row has room for far more, so its 16 is a separate upper
// limit.
TEST(ChooseWindowScale, WholeMultiplesOf96DpiThatFitTheUsableArea) {
  constexpr int kFourK[] = {3840, 2160};
  const ScaleCase cases[] = {
      {"no setting", std::nullopt, kFourK[0], kFourK[1], 1},
      {"an ordinary desktop", 96.0, kFourK[0], kFourK[1], 1},
      {"150 % rounds down", 144.0, kFourK[0], kFourK[1], 1},
      {"just under 200 %", 191.9, kFourK[0], kFourK[1], 1},
      {"200 %", 192.0, kFourK[0], kFourK[1], 2},
      {"300 %", 288.0, kFourK[0], kFourK[1], 3},
      {"400 % is too tall for 2160 rows", 384.0, kFourK[0], kFourK[1], 4},
      {"500 % would be 2400 rows", 480.0, kFourK[0], kFourK[1], 4},
      {"200 % on a 1080p screen with a panel", 192.0, 1920, 1040, 2},
      {"300 % on a 1080p screen falls back to what fits", 288.0, 1920, 1040, 2},
      {"200 % where only the width would fit", 192.0, 1280, 959, 1},
      {"a screen smaller than the window", 192.0, 600, 400, 1},
      {"below 96", 72.0, kFourK[0], kFourK[1], 1},
      {"zero", 0.0, kFourK[0], kFourK[1], 1},
      {"negative", -192.0, kFourK[0], kFourK[1], 1},
      {"not a number", std::numeric_limits<double>::quiet_NaN(), kFourK[0], kFourK[1], 1},
      {"infinite", std::numeric_limits<double>::infinity(), kFourK[0], kFourK[1], 1},
      {"absurd, on an absurd screen", 1e9, 1 << 20, 1 << 20, 16},
  };
  for (const ScaleCase& c : cases) {
    EXPECT_EQ(ChooseWindowScale(c.dpi, c.usableWidth, c.usableHeight), c.scale) << c.what;
  }
}

}  // namespace
