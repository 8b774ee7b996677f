/*
 * Checks how browser key names are turned into scancodes and which keys the page keeps for itself.
 * Names pass through HidUsageOfDomCode and then Set1Code, and a name it does not know gives 0.
 * KeepKeyFromBrowser works on the resulting kind of code, together with whether Ctrl or Meta is
 * down.
 */
#include "platform/web/DomKeys.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/shared/KeyMap.h"

namespace {

// The browser's key names reach the same set-1 codes as the desktop's scancodes for the same keys.
TEST(HidUsageOfDomCode, GivesTheDesktopsCodeForEachKey) {
  struct Case {
    const char* code;
    int set1;
  };
  // Extended keys carry the base code with 0x80 added: Enter is 0x1c and NumpadEnter 0x9c, AltLeft
  // 0x38 and AltRight 0xb8. MetaLeft and OSLeft are two names for one key and share 0xdb.
  const Case cases[] = {
      {"KeyZ", 0x2c},        {"KeyX", 0x2d},          {"Escape", 0x01},        {"ArrowUp", 0xc8},
      {"ArrowDown", 0xd0},   {"ArrowLeft", 0xcb},     {"ArrowRight", 0xcd},    {"Enter", 0x1c},
      {"NumpadEnter", 0x9c}, {"F11", 0x57},           {"AltLeft", 0x38},       {"AltRight", 0xb8},
      {"Digit1", 0x02},      {"Digit0", 0x0b},        {"KeyA", 0x1e},          {"KeyQ", 0x10},
      {"Space", 0x39},       {"ShiftLeft", 0x2a},     {"ControlRight", 0x9d},  {"MetaLeft", 0xdb},
      {"OSLeft", 0xdb},      {"Numpad7", 0x47},       {"NumpadDecimal", 0x53}, {"Backquote", 0x29},
      {"IntlYen", 0x7d},     {"IntlRo", 0x73},        {"KanaMode", 0x70},      {"Convert", 0x79},
      {"NonConvert", 0x7b},  {"IntlBackslash", 0x56}, {"PageDown", 0xd1},      {"Delete", 0xd3},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::Set1Code(platform::HidUsageOfDomCode(c.code)), c.set1) << c.code;
}

TEST(HidUsageOfDomCode, KnowsNothingOfOtherNames) {
  // Names must match whole and in case: a trailing space, a small k or a bare Numpad is enough to
  // miss.
  for (const char* code : {"", "Unidentified", "keyz", "KeyZ ", "Fn", "F25", "Numpad"}) {
    EXPECT_EQ(platform::HidUsageOfDomCode(code), 0) << '"' << code << '"';
  }
}

TEST(KeepKeyFromBrowser, KeepsTheGamesAndTheScrollingKeysButNotShortcuts) {
  struct Case {
    const char* what;
    std::uint8_t code;
    bool ctrlOrMeta;
    bool kept;
  };
  // Ctrl or Meta hands even a game key back to the browser, so 0x2c is kept alone but not with
  // Ctrl. Enter is left alone too, while Alt is kept.
  const Case cases[] = {
      {"Z fires", 0x2c, false, true},
      {"X changes weapon", 0x2d, false, true},
      {"Escape quits", 0x01, false, true},
      {"Up", 0xc8, false, true},
      {"Down", 0xd0, false, true},
      {"Left", 0xcb, false, true},
      {"Right", 0xcd, false, true},
      {"Space would scroll", 0x39, false, true},
      {"Page Down would scroll", 0xd1, false, true},
      {"Home would scroll", 0xc7, false, true},
      {"F11 is the page's full screen", 0x57, false, true},
      {"Alt would open a menu bar", 0x38, false, true},
      {"Ctrl+Z stays the browser's", 0x2c, true, false},
      {"Ctrl+Down too", 0xd0, true, false},
      {"A is no game key", 0x1e, false, false},
      {"Enter alone is the browser's", 0x1c, false, false},
      {"F5 reloads", 0x3f, false, false},
      {"an unknown key", 0x00, false, false},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::KeepKeyFromBrowser(c.code, c.ctrlOrMeta), c.kept) << c.what;
}

}  // namespace
