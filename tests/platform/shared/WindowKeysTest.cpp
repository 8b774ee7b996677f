#include "platform/shared/WindowKeys.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

constexpr std::uint8_t kZ = 0x2c;
constexpr std::uint8_t kEscape = 0x01;

TEST(TogglesFullScreen, F11OrAltEnterGoingDown) {
  struct Case {
    const char* what;
    std::uint8_t code;
    bool alt;
    bool repeat;
    bool toggles;
  };
  const Case cases[] = {
      {"F11", platform::kFullScreenKey, false, false, true},
      {"F11 with Alt", platform::kFullScreenKey, true, false, true},
      {"F11 repeating", platform::kFullScreenKey, false, true, false},
      {"Alt+Enter", platform::kEnterKey, true, false, true},
      {"Alt+keypad Enter", platform::kKeypadEnterKey, true, false, true},
      {"Alt+Enter repeating", platform::kEnterKey, true, true, false},
      {"Enter alone", platform::kEnterKey, false, false, false},
      {"Alt+Z", kZ, true, false, false},
      {"Escape", kEscape, false, false, false},
      {"Alt itself", platform::kLeftAltKey, true, false, false},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::TogglesFullScreen(c.code, c.alt, c.repeat), c.toggles) << c.what;
}

TEST(MaskWindowKeys, HidesOnlyTheFullScreenKeysFromTheGame) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> held;
    std::vector<std::uint8_t> seen;
  };
  const Case cases[] = {
      {"F11 never reaches the game", {platform::kFullScreenKey, kZ}, {kZ}},
      {"Enter alone does", {platform::kEnterKey}, {platform::kEnterKey}},
      {"Enter under left Alt does not", {platform::kLeftAltKey, platform::kEnterKey}, {platform::kLeftAltKey}},
      {"keypad Enter under right Alt does not",
       {platform::kRightAltKey, platform::kKeypadEnterKey, kEscape},
       {platform::kRightAltKey, kEscape}},
      {"Alt alone stays", {platform::kLeftAltKey}, {platform::kLeftAltKey}},
  };
  for (const Case& c : cases) {
    std::array<std::uint8_t, 256> keys{};
    for (const auto code : c.held) keys[code] = 1;
    platform::MaskWindowKeys(keys);
    std::array<std::uint8_t, 256> expected{};
    for (const auto code : c.seen) expected[code] = 1;
    EXPECT_EQ(keys, expected) << c.what;
  }
}

}  // namespace
