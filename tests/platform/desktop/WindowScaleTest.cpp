/*
 * Pins down the two sums that size and position the desktop window, without opening one.
 * ChooseWindowScale turns a DPI setting and the usable screen area into a whole multiple of the
 * 640x480 window; PlaceWindow takes a wanted multiple, lowers it until the window and its frame
 * fit, and centres the result. Both fall back to 1x rather than refuse, even where 1x does not
 * fit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "platform/desktop/WindowScale.h"

namespace {

using platform::ChooseWindowScale;
using platform::PlaceWindow;
using platform::ScreenArea;
using platform::WindowFrame;

struct ScaleCase {
  const char* what;
  std::optional<double> dpi;
  int usableWidth;
  int usableHeight;
  int scale;
};

TEST(ChooseWindowScale, WholeMultiplesOf96DpiThatFitTheUsableArea) {
  constexpr int kFourK[] = {3840, 2160};
  // The scale is DPI / 96 rounded down, then limited by both sides of the area: 288 asks for 3,
  // but 3 x 480 = 1440 rows exceed 1040, so 2 is left. The last row shows the upper limit of 16.
  const ScaleCase cases[] = {
      {"no setting", std::nullopt, kFourK[0], kFourK[1], 1},
      {"an ordinary desktop", 96.0, kFourK[0], kFourK[1], 1},
      {"150 % rounds down", 144.0, kFourK[0], kFourK[1], 1},
      {"just under 200 %", 191.9, kFourK[0], kFourK[1], 1},
      {"200 %", 192.0, kFourK[0], kFourK[1], 2},
      {"300 %", 288.0, kFourK[0], kFourK[1], 3},
      {"400 % fits 2160 rows with 240 to spare", 384.0, kFourK[0], kFourK[1], 4},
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

struct PlaceCase {
  const char* what;
  int wanted;
  ScreenArea usable;
  WindowFrame frame;
  int scale;
  int x;
  int y;
};

TEST(PlaceWindow, TheFramedWindowFitsAndIsCentredInTheUsableArea) {
  constexpr WindowFrame kNoFrame{};
  constexpr WindowFrame kOpenbox{1, 1, 21, 1};  // a 20-row title bar and a border
  // The expected x and y are the picture's corner inside the frame. With the panel on top, 2x
  // framed is 1282x982, so x = (1920 - 1282) / 2 + 1 = 320 and y = 40 + (1040 - 982) / 2 + 21 =
  // 90.
  const PlaceCase cases[] = {
      {"no window manager: centred on the whole screen", 1, {0, 0, 1024, 768}, kNoFrame, 1, 192, 144},
      {"3x fills 2560x1440 exactly without a frame", 3, {0, 0, 2560, 1440}, kNoFrame, 3, 320, 0},
      {"3x with a title bar would hang off 1440 rows", 3, {0, 0, 2560, 1440}, kOpenbox, 2, 640, 250},
      {"the frame's width counts too", 2, {0, 0, 1281, 2000}, kOpenbox, 1, 320, 770},
      {"a panel on top: inside the usable area", 2, {0, 40, 1920, 1040}, kOpenbox, 2, 320, 90},
      {"a panel on the left", 1, {64, 0, 1856, 1080}, kNoFrame, 1, 672, 300},
      {"a second monitor's area", 1, {1920, 0, 1280, 1024}, kNoFrame, 1, 2240, 272},
      {"too small even at 1x: pinned, title bar on screen", 1, {0, 0, 600, 400}, kOpenbox, 1, 1, 21},
      {"a nonsense wish is 1x", 0, {0, 0, 1024, 768}, kNoFrame, 1, 192, 144},
  };
  for (const PlaceCase& c : cases) {
    const auto placed = PlaceWindow(c.wanted, c.usable, c.frame);
    EXPECT_EQ(placed.scale, c.scale) << c.what;
    EXPECT_EQ(placed.x, c.x) << c.what;
    EXPECT_EQ(placed.y, c.y) << c.what;
  }
}

}  // namespace
