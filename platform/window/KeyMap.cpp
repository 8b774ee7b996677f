// One row per physical key: its HID usage (SDL's scancode) and the set-1 code of the key at the same place.
#include "platform/window/KeyMap.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/window/HidUsage.h"

namespace platform {

namespace {

// Two usages may share a code, but a usage may have only one row: in the lookup table built below
// a later row would overwrite an earlier one. Code 0 must stay unused, since Set1Code returns it
// for a key without a row. Keys that set 1 tells apart by an E0 prefix have 0x80 added: keypad 8
// is 0x48 and the up arrow 0xc8. PadKeys.cpp repeats some of these codes, so a change here has to
// be made there too.
constexpr std::pair<int, std::uint8_t> kKeys[] = {
    {hid::kEscape, 0x01},
    {hid::k1, 0x02}, {hid::k2, 0x03}, {hid::k3, 0x04}, {hid::k4, 0x05},
    {hid::k5, 0x06}, {hid::k6, 0x07}, {hid::k7, 0x08}, {hid::k8, 0x09},
    {hid::k9, 0x0a}, {hid::k0, 0x0b},
    {hid::kMinus, 0x0c}, {hid::kEquals, 0x0d}, {hid::kBackspace, 0x0e},
    {hid::kTab, 0x0f},
    {hid::kQ, 0x10}, {hid::kW, 0x11}, {hid::kE, 0x12}, {hid::kR, 0x13},
    {hid::kT, 0x14}, {hid::kY, 0x15}, {hid::kU, 0x16}, {hid::kI, 0x17},
    {hid::kO, 0x18}, {hid::kP, 0x19},
    {hid::kLeftbracket, 0x1a}, {hid::kRightbracket, 0x1b}, {hid::kReturn, 0x1c},
    {hid::kLctrl, 0x1d},
    {hid::kA, 0x1e}, {hid::kS, 0x1f}, {hid::kD, 0x20}, {hid::kF, 0x21},
    {hid::kG, 0x22}, {hid::kH, 0x23}, {hid::kJ, 0x24}, {hid::kK, 0x25},
    {hid::kL, 0x26},
    {hid::kSemicolon, 0x27}, {hid::kApostrophe, 0x28},
    {hid::kGrave, 0x29},  // 半角/全角 on a Japanese keyboard
    {hid::kLshift, 0x2a},
    {hid::kBackslash, 0x2b},
    {hid::kNonushash, 0x2b},  // the same key on ISO keyboards
    {hid::kZ, 0x2c}, {hid::kX, 0x2d}, {hid::kC, 0x2e}, {hid::kV, 0x2f},
    {hid::kB, 0x30}, {hid::kN, 0x31}, {hid::kM, 0x32},
    {hid::kComma, 0x33}, {hid::kPeriod, 0x34}, {hid::kSlash, 0x35},
    {hid::kRshift, 0x36}, {hid::kKpMultiply, 0x37}, {hid::kLalt, 0x38},
    {hid::kSpace, 0x39}, {hid::kCapslock, 0x3a},
    {hid::kF1, 0x3b}, {hid::kF2, 0x3c}, {hid::kF3, 0x3d}, {hid::kF4, 0x3e},
    {hid::kF5, 0x3f}, {hid::kF6, 0x40}, {hid::kF7, 0x41}, {hid::kF8, 0x42},
    {hid::kF9, 0x43}, {hid::kF10, 0x44},
    {hid::kNumlockclear, 0x45}, {hid::kScrolllock, 0x46},
    {hid::kKp7, 0x47}, {hid::kKp8, 0x48}, {hid::kKp9, 0x49},
    {hid::kKpMinus, 0x4a},
    {hid::kKp4, 0x4b}, {hid::kKp5, 0x4c}, {hid::kKp6, 0x4d},
    {hid::kKpPlus, 0x4e},
    {hid::kKp1, 0x4f}, {hid::kKp2, 0x50}, {hid::kKp3, 0x51},
    {hid::kKp0, 0x52}, {hid::kKpPeriod, 0x53},
    {hid::kNonusbackslash, 0x56},
    {hid::kF11, 0x57}, {hid::kF12, 0x58},
    {hid::kF13, 0x64}, {hid::kF14, 0x65}, {hid::kF15, 0x66},
    // The Japanese keys: かな, ろ (\_), 変換, 無変換, ￥.
    {hid::kInternational2, 0x70}, {hid::kInternational1, 0x73},
    {hid::kInternational4, 0x79}, {hid::kInternational5, 0x7b},
    {hid::kInternational3, 0x7d},
    {hid::kKpEquals, 0x8d},
    {hid::kAudioprev, 0x90}, {hid::kAudionext, 0x99},
    {hid::kKpEnter, 0x9c}, {hid::kRctrl, 0x9d},
    {hid::kMute, 0xa0},
    {hid::kAudiomute, 0xa0},  // the same key, as some drivers report it
    {hid::kCalculator, 0xa1}, {hid::kAudioplay, 0xa2}, {hid::kAudiostop, 0xa4},
    {hid::kVolumedown, 0xae}, {hid::kVolumeup, 0xb0}, {hid::kAcHome, 0xb2},
    {hid::kKpComma, 0xb3}, {hid::kKpDivide, 0xb5}, {hid::kPrintscreen, 0xb7},
    {hid::kRalt, 0xb8}, {hid::kPause, 0xc5},
    {hid::kHome, 0xc7}, {hid::kUp, 0xc8}, {hid::kPageup, 0xc9},
    {hid::kLeft, 0xcb}, {hid::kRight, 0xcd},
    {hid::kEnd, 0xcf}, {hid::kDown, 0xd0}, {hid::kPagedown, 0xd1},
    {hid::kInsert, 0xd2}, {hid::kDelete, 0xd3},
    {hid::kLgui, 0xdb}, {hid::kRgui, 0xdc}, {hid::kApplication, 0xdd},
    {hid::kPower, 0xde}, {hid::kSleep, 0xdf},
    {hid::kAcSearch, 0xe5}, {hid::kAcBookmarks, 0xe6}, {hid::kAcRefresh, 0xe7},
    {hid::kAcStop, 0xe8}, {hid::kAcForward, 0xe9}, {hid::kAcBack, 0xea},
    {hid::kComputer, 0xeb}, {hid::kMail, 0xec}, {hid::kMediaselect, 0xed},
};

// Built at compile time, so a usage outside the array stops the build instead of writing out of
// bounds. Entries without a row stay 0.
constexpr auto kCodeByScancode = [] {
  std::array<std::uint8_t, hid::kUsageCount> codes{};
  for (const auto& [scancode, code] : kKeys) codes[static_cast<std::size_t>(scancode)] = code;
  return codes;
}();

}  // namespace

// Gives 0 both for a scancode out of range and for a key without a row, so callers need no check
// of their own.
std::uint8_t Set1Code(int scancode) {
  if (scancode < 0 || scancode >= hid::kUsageCount) return 0;
  return kCodeByScancode[static_cast<std::size_t>(scancode)];
}

// Clears the whole table first, so whatever adds or masks keys has to run afterwards, as
// Window::SampleKeyboard does with the window's own keys and the pads. Held keys become 1, the
// rest 0.
void MapKeyboard(std::span<const std::uint8_t> scancodeState, std::span<std::uint8_t, 256> keys) {
  std::fill(keys.begin(), keys.end(), std::uint8_t{0});
  // Goes through the rows rather than the state, so keys without a row are ignored.
  for (const auto& [scancode, code] : kKeys) {
    const auto index = static_cast<std::size_t>(scancode);
    // A state shorter than the usage range is fine: keys past its end count as released, and an
    // empty one leaves the table clear. Only 1 is written here, never 0, so keys sharing a code
    // combine: with kBackslash held and kNonushash up, keys[0x2b] stays 1 whichever row comes
    // last. The code is a byte, so it cannot fall outside the 256 entries.
    if (index < scancodeState.size() && scancodeState[index] != 0) keys[code] = 1;
  }
}

}  // namespace platform
