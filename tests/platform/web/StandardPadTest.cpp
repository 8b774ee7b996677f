/*
 * Checks how PadFromStandardLayout turns a browser-style list of buttons and axes into the pad
 * state the desktop uses. The first two tests feed it buttons and axes separately, leaving the
 * other input empty. The last one passes both through and on into AddPadKeys, so the result is
 * compared as held keys.
 */
#include "platform/web/StandardPad.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using platform::PadFromStandardLayout;

// Builds a button list with the given places held. Each index must be below count, because
// operator[] does not check it; a smaller count imitates a pad with fewer buttons.
std::vector<bool> Pressed(std::initializer_list<int> indices, std::size_t count = 17) {
  std::vector<bool> buttons(count, false);
  for (const int index : indices) buttons[static_cast<std::size_t>(index)] = true;
  return buttons;
}

TEST(PadFromStandardLayout, ReadsButtonsByPlace) {
  struct Case {
    const char* what;
    std::vector<bool> buttons;
    bool south, west, back, up, down, left, right;
  };
  const std::vector<Case> cases = {
      {"nothing", Pressed({}), false, false, false, false, false, false, false},
      {"south (A on an Xbox pad, B on a Nintendo one)", Pressed({0}), true, false, false, false, false, false, false},
      {"east is nothing the game uses", Pressed({1}), false, false, false, false, false, false, false},
      {"west", Pressed({2}), false, true, false, false, false, false, false},
      {"north is nothing", Pressed({3}), false, false, false, false, false, false, false},
      {"back / select", Pressed({8}), false, false, true, false, false, false, false},
      {"start is nothing", Pressed({9}), false, false, false, false, false, false, false},
      {"the D-pad", Pressed({12, 13, 14, 15}), false, false, false, true, true, true, true},
      {"a pad with fewer buttons", Pressed({0, 2}, 3), true, true, false, false, false, false, false},
      {"no buttons at all", {}, false, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    const std::vector<bool>& held = c.buttons;
    // std::vector<bool> packs its elements and has no bool array to point a span at, so the values
    // are copied out. The extra element only keeps the allocation from being empty; the span still
    // covers held.size() buttons.
    const std::unique_ptr<bool[]> flat(new bool[held.size() + 1]);
    for (std::size_t i = 0; i < held.size(); ++i) flat[i] = held[i];
    const auto pad = PadFromStandardLayout(std::span<const bool>(flat.get(), held.size()), {});
    EXPECT_EQ(pad.south, c.south) << c.what;
    EXPECT_EQ(pad.west, c.west) << c.what;
    EXPECT_EQ(pad.back, c.back) << c.what;
    EXPECT_EQ(pad.dpadUp, c.up) << c.what;
    EXPECT_EQ(pad.dpadDown, c.down) << c.what;
    EXPECT_EQ(pad.dpadLeft, c.left) << c.what;
    EXPECT_EQ(pad.dpadRight, c.right) << c.what;
  }
}

// Axes in SDL's range, so the desktop's dead zone (half the travel) means the same here.
TEST(PadFromStandardLayout, ReadsTheLeftStickInSdlsRange) {
  struct Case {
    double axis;
    int position;
  };
  // The range is lopsided, so -1.0 gives -32768 but 1.0 gives 32767. Finite values beyond the ends
  // are clamped, as 7.0 shows, while NaN and infinity count as centred.
  const Case cases[] = {
      {0.0, 0},
      {-1.0, -32768},
      {1.0, 32767},
      {-0.5, -16384},
      {0.25, 8192},
      {-3.0, -32768},
      {7.0, 32767},
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {std::numeric_limits<double>::infinity(), 0},
  };
  for (const Case& c : cases) {
    // Both left axes get the same value, so one expected position serves X and Y. The 1.0 in the
    // other two would show up if the wrong pair were read.
    const std::array<double, 4> axes = {c.axis, c.axis, 1.0, 1.0};  // the right stick is never read
    const auto pad = PadFromStandardLayout({}, axes);
    EXPECT_EQ(pad.stickX, c.position) << c.axis;
    EXPECT_EQ(pad.stickY, c.position) << c.axis;
  }
  const std::array<double, 1> onlyX = {-1.0};
  EXPECT_EQ(PadFromStandardLayout({}, onlyX).stickY, 0) << "a missing axis is centred";
}

// Through the desktop's own mapping: the page's pads hold the same keys.
TEST(PadFromStandardLayout, HoldsTheSameKeysAsTheDesktop) {
  const auto buttons = Pressed({0, 2, 8});
  const std::unique_ptr<bool[]> flat(new bool[buttons.size()]);
  for (std::size_t i = 0; i < buttons.size(); ++i) flat[i] = buttons[i];
  // Both directions lie beyond half the travel: 0.6 is about 19660 of 32767, so each holds a key.
  const std::array<double, 2> stick = {-1.0, 0.6};
  std::array<std::uint8_t, 256> keys{};
  platform::AddPadKeys(PadFromStandardLayout(std::span<const bool>(flat.get(), buttons.size()), stick), keys);
  std::array<std::uint8_t, 256> expected{};
  for (const int code : {0x2c, 0x2d, 0x01, 0xcb, 0xd0}) expected[static_cast<std::size_t>(code)] = 1;
  // Three buttons and two stick directions give five keys. Comparing the whole array also catches
  // a key that should not be held.
  EXPECT_EQ(keys, expected);
}

}  // namespace
