#include "platform/desktop/windows/WindowPlanForDpi.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/canvas/Canvas.h"

namespace {

using platform::FrameAround;
using platform::kBaseDpi;
using platform::kScreenHeight;
using platform::kScreenWidth;
using platform::PlanWindowForDpi;
using platform::ScreenArea;
using platform::WindowFrame;

// ---- The frame, from Windows' own arithmetic at each dpi.

// 100 % to 300 %, the steps Windows' display settings offer, in order. Wine keeps the borders at 3 pixels
// whatever the dpi and grows only the title bar; Windows grows both.
constexpr unsigned kDpis[] = {96, 120, 144, 192, 288};

TEST(FrameAround, ATitleBarAtTheDpiOverEvenBorders) {
  std::optional<WindowFrame> lower;
  for (const unsigned dpi : kDpis) {
    const std::string what = std::to_string(dpi) + " dpi";
    const WindowFrame frame = FrameAround(dpi);
    EXPECT_GT(frame.left, 0) << what;
    EXPECT_EQ(frame.right, frame.left) << what;
    EXPECT_EQ(frame.bottom, frame.left) << what << ": the same border below as on the sides";
    // Above the border, the caption the window manager draws at this dpi (its metric holds the line
    // under it), measured apart from the call the frame comes from.
    EXPECT_EQ(frame.top - frame.bottom, GetSystemMetricsForDpi(SM_CYCAPTION, dpi)) << what;
    if (lower) {
      EXPECT_GT(frame.top, lower->top) << what << ": a taller title bar than at the dpi below";
      EXPECT_GE(frame.left, lower->left) << what << ": borders no thinner than at the dpi below";
    }
    lower = frame;
  }
}

// ---- The window's plan: the scale from the dpi, inside the usable area with the frame at that dpi.

struct PlanCase {
  const char* what;
  std::optional<double> dpi;
  ScreenArea usable;
  int scale;
  bool fullScreen = false;
};

TEST(PlanWindowForDpi, TheWholeMultipleTheDpiAsksForThatFitsFramedAndCentred) {
  constexpr ScreenArea kFullHd{0, 0, 1920, 1040};  // 1920x1080 less a 40-pixel taskbar at the bottom
  constexpr ScreenArea kFourK{0, 0, 3840, 2100};
  const WindowFrame at96 = FrameAround(kBaseDpi);
  const PlanCase cases[] = {
      {"100 %", 96.0, kFullHd, 1},
      {"no dpi said is 100 %", std::nullopt, kFullHd, 1},
      {"125 % rounds down", 120.0, kFullHd, 1},
      {"150 % rounds down", 144.0, kFullHd, 1},
      {"200 %", 192.0, kFullHd, 2},
      // 1200 rows, not 1080: Wine 10's title bar at 300 % leaves no room there for the framed 2x window.
      {"300 % on 1200 rows: 1440 do not fit, so 2x", 288.0, {0, 0, 1920, 1160}, 2},
      {"300 % on 4K", 288.0, kFourK, 3},
      {"a taskbar on top", 96.0, {0, 40, 1920, 1040}, 1},
      {"a taskbar on the left", 192.0, {62, 0, 1858, 1080}, 2},
      {"200 % on 1440 rows", 192.0, {0, 0, 2560, 1400}, 2},
      {"exactly the framed 1x window",
       96.0,
       {0, 0, kScreenWidth + at96.left + at96.right, kScreenHeight + at96.top + at96.bottom},
       1},
      {"the framed 1x window a little wider than the monitor", 96.0, {0, 0, 642, 1040}, 1, true},
      {"and a little taller", 96.0, {0, 0, 1920, 490}, 1, true},
      {"a 640x480 desktop less its taskbar", 96.0, {0, 0, 640, 450}, 1, true},
      {"a monitor smaller than the window both ways", 144.0, {0, 0, 600, 400}, 1, true},
  };
  for (const PlanCase& c : cases) {
    const platform::WindowPlan plan = PlanWindowForDpi(c.dpi, c.usable);
    const WindowFrame frame = FrameAround(c.dpi.value_or(kBaseDpi));
    EXPECT_EQ(plan.width, kScreenWidth * c.scale) << c.what;
    EXPECT_EQ(plan.height, kScreenHeight * c.scale) << c.what;
    EXPECT_EQ(plan.fullScreen, c.fullScreen) << c.what;
    if (plan.fullScreen) continue;  // the desktop's own mode: no frame to place
    // Each way, the framed window inside the usable area and as far from one edge as from the other (to
    // a pixel, for an odd remainder).
    const auto expectPlaced = [&c](int before, int after, const char* way) {
      EXPECT_GE(before, 0) << c.what << ", " << way;
      EXPECT_GE(after, 0) << c.what << ", " << way;
      EXPECT_LE(std::abs(before - after), 1) << c.what << ", " << way << ": " << before << " and " << after;
    };
    const int left = plan.x - frame.left - c.usable.x;
    const int right = c.usable.x + c.usable.width - (plan.x + plan.width + frame.right);
    const int above = plan.y - frame.top - c.usable.y;
    const int below = c.usable.y + c.usable.height - (plan.y + plan.height + frame.bottom);
    expectPlaced(left, right, "across");
    expectPlaced(above, below, "down");
  }
}

// The room asked of 2x is the frame at the monitor's dpi, taller than 100 %'s: an area that fits 2x in 96
// dpi's frame but not in 192's opens at 1x.
TEST(PlanWindowForDpi, TheFrameAtTheMonitorsDpiDecidesWhether2xFits) {
  const WindowFrame frame = FrameAround(192);
  ASSERT_GT(frame.top, FrameAround(96).top);
  const int width = 2 * kScreenWidth + frame.left + frame.right;
  const int height = 2 * kScreenHeight + frame.top + frame.bottom;
  struct {
    const char* what;
    ScreenArea usable;
    int scale;
  } const cases[] = {
      {"exactly the framed 2x window", {0, 0, width, height}, 2},
      {"a row short", {0, 0, width, height - 1}, 1},
      {"a column short", {0, 0, width - 1, height}, 1},
  };
  for (const auto& c : cases) {
    const platform::WindowPlan plan = PlanWindowForDpi(192.0, c.usable);
    EXPECT_EQ(plan.width, kScreenWidth * c.scale) << c.what;
    EXPECT_EQ(plan.height, kScreenHeight * c.scale) << c.what;
  }
  const platform::WindowPlan exact = PlanWindowForDpi(192.0, {0, 0, width, height});
  EXPECT_EQ(exact.x, frame.left);
  EXPECT_EQ(exact.y, frame.top);
}

}  // namespace
