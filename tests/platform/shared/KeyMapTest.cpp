/*
 * Checks the translation from SDL scancodes to set-1 key codes, first one key at a time through
 * Set1Code, then for a whole keyboard through MapKeyboard. The Set1Code tests cover known pairs,
 * scancodes that give 0 for "no code", and a sweep of 0 to 511 for codes claimed twice. The
 * MapKeyboard tests check that the 256-entry table is rewritten in full and that a short state
 * array is not overrun.
 */
#include "platform/shared/KeyMap.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

namespace {

// Scancodes are USB HID keyboard usage numbers; the codes are the PC set-1 (DirectInput) ones.
TEST(Set1Code, MapsKeysByPosition) {
  struct Case {
    const char* key;
    int scancode;
    int code;
  };
  // Codes from 0x80 up are the extended keys: the set-1 code of a sibling key plus 0x80. Right
  // Ctrl is 0x1d + 0x80 = 0x9d, and Up is 0x48 (Keypad 8) + 0x80 = 200.
  const Case cases[] = {
      {"Escape", 41, 0x01},
      {"1", 30, 0x02},
      {"9", 38, 0x0a},
      {"0", 39, 0x0b},
      {"Z", 29, 44},
      {"X", 27, 45},
      {"A", 4, 0x1e},
      {"Q", 20, 0x10},
      {"M", 16, 0x32},
      {"P", 19, 0x19},
      {"Return", 40, 0x1c},
      {"Space", 44, 0x39},
      {"Backspace", 42, 0x0e},
      {"Tab", 43, 0x0f},
      {"Grave", 53, 0x29},
      {"Slash", 56, 0x35},
      {"Up", 82, 200},
      {"Left", 80, 203},
      {"Right", 79, 205},
      {"Down", 81, 208},
      {"Home", 74, 0xc7},
      {"End", 77, 0xcf},
      {"Page up", 75, 0xc9},
      {"Page down", 78, 0xd1},
      {"Insert", 73, 0xd2},
      {"Delete", 76, 0xd3},
      {"F1", 58, 0x3b},
      {"F10", 67, 0x44},
      {"F11", 68, 0x57},
      {"F12", 69, 0x58},
      {"F13", 104, 0x64},
      {"Keypad 0", 98, 0x52},
      {"Keypad 7", 95, 0x47},
      {"Keypad 3", 91, 0x51},
      {"Keypad .", 99, 0x53},
      {"Keypad Enter", 88, 0x9c},
      {"Keypad /", 84, 0xb5},
      {"Keypad *", 85, 0x37},
      {"Keypad -", 86, 0x4a},
      {"Keypad +", 87, 0x4e},
      {"Num lock", 83, 0x45},
      {"Left Ctrl", 224, 0x1d},
      {"Right Ctrl", 228, 0x9d},
      {"Left Shift", 225, 0x2a},
      {"Right Shift", 229, 0x36},
      {"Left Alt", 226, 0x38},
      {"Right Alt", 230, 0xb8},
      {"Left GUI", 227, 0xdb},
      {"Caps lock", 57, 0x3a},
      {"Print screen", 70, 0xb7},
      {"Pause", 72, 0xc5},
      {"Yen", 137, 0x7d},
      {"Ro", 135, 0x73},
      {"Henkan", 138, 0x79},
      {"Muhenkan", 139, 0x7b},
      {"Katakana", 136, 0x70},
      {"ISO \\", 100, 0x56},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::Set1Code(c.scancode), c.code) << c.key;
}

TEST(Set1Code, GivesNothingForKeysWithoutACode) {
  // Both sides of the 0 to 511 range are tried, -1 below and 512 above, because the lookup must
  // answer 0 there too.
  for (const int scancode : {-1, 0, 1, 2, 3, 300, 511, 512, 100000}) {
    EXPECT_EQ(platform::Set1Code(scancode), 0) << scancode;
  }
}

TEST(Set1Code, EachKeyHasItsOwnCode) {
  std::map<int, std::vector<int>> scancodesByCode;
  // Groups scancodes by the code they give. Those giving 0 are left out, or all the unmapped ones
  // would look like keys sharing a code.
  for (int scancode = 0; scancode < 512; ++scancode) {
    if (const int code = platform::Set1Code(scancode)) scancodesByCode[code].push_back(scancode);
  }
  // Only two keys reach SDL under two names: ISO '#' beside backslash, and mute.
  const std::map<int, std::vector<int>> sharedOnPurpose = {{0x2b, {49, 50}}, {0xa0, {127, 262}}};
  for (const auto& [code, scancodes] : scancodesByCode) {
    const auto shared = sharedOnPurpose.find(code);
    if (shared != sharedOnPurpose.end()) {
      EXPECT_EQ(scancodes, shared->second) << code;
    } else {
      EXPECT_EQ(scancodes.size(), 1u) << "code " << code << " comes from scancode " << scancodes.front() << " and "
                                      << scancodes.back();
    }
  }
}

TEST(MapKeyboard, WritesAllEntriesFromTheHeldScancodes) {
  std::array<std::uint8_t, 512> state{};
  state[29] = 1;   // Z
  state[82] = 1;   // Up
  // Held, but its code is 0, which means none: the loop below expects keys[0] to be 0, so this
  // press must not be written there.
  state[300] = 1;  // no code
  std::array<std::uint8_t, 256> keys;
  keys.fill(1);  // whatever the table held before is overwritten
  platform::MapKeyboard(state, keys);
  for (int code = 0; code < 256; ++code) {
    EXPECT_EQ(keys[static_cast<std::size_t>(code)], code == 44 || code == 200 ? 1 : 0) << code;
  }
}

// The last readable index is 29, Z's scancode, so Z must still register while Up at 82 lies past
// the end and must count as not held.
TEST(MapKeyboard, ReadsNoFurtherThanAShortState) {
  std::array<std::uint8_t, 30> state{};  // ends before the arrow keys
  state[29] = 1;
  std::array<std::uint8_t, 256> keys{};
  platform::MapKeyboard(state, keys);
  std::array<std::uint8_t, 256> expected{};
  expected[44] = 1;
  EXPECT_EQ(keys, expected);
}

}  // namespace
