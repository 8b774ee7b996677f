// One row per physical key: its HID usage (SDL's scancode) and the set-1 code of the key at the same place.
#include "platform/shared/KeyMap.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/core/KeyCodes.h"
#include "platform/shared/HidUsage.h"

namespace platform {

namespace {

// Both lookups below read these rows: Set1Code through the array built from them, MapKeyboard row
// by row. Two scancodes may share a code, as kBackslash and kNonushash do, and then either key
// gives it. A scancode should keep to one row: given two, the array would hold the later row's
// code while MapKeyboard would set both. Otherwise the order of the rows matters to neither.
constexpr std::pair<int, std::uint8_t> kKeys[] = {
    {hid::kEscape, set1::kEscape},
    {hid::k1, set1::k1},
    {hid::k2, set1::k2},
    {hid::k3, set1::k3},
    {hid::k4, set1::k4},
    {hid::k5, set1::k5},
    {hid::k6, set1::k6},
    {hid::k7, set1::k7},
    {hid::k8, set1::k8},
    {hid::k9, set1::k9},
    {hid::k0, set1::k0},
    {hid::kMinus, set1::kMinus},
    {hid::kEquals, set1::kEquals},
    {hid::kBackspace, set1::kBackspace},
    {hid::kTab, set1::kTab},
    {hid::kQ, set1::kQ},
    {hid::kW, set1::kW},
    {hid::kE, set1::kE},
    {hid::kR, set1::kR},
    {hid::kT, set1::kT},
    {hid::kY, set1::kY},
    {hid::kU, set1::kU},
    {hid::kI, set1::kI},
    {hid::kO, set1::kO},
    {hid::kP, set1::kP},
    {hid::kLeftbracket, set1::kLeftbracket},
    {hid::kRightbracket, set1::kRightbracket},
    {hid::kReturn, set1::kReturn},
    {hid::kLctrl, set1::kLctrl},
    {hid::kA, set1::kA},
    {hid::kS, set1::kS},
    {hid::kD, set1::kD},
    {hid::kF, set1::kF},
    {hid::kG, set1::kG},
    {hid::kH, set1::kH},
    {hid::kJ, set1::kJ},
    {hid::kK, set1::kK},
    {hid::kL, set1::kL},
    {hid::kSemicolon, set1::kSemicolon},
    {hid::kApostrophe, set1::kApostrophe},
    {hid::kGrave, set1::kGrave},  // 半角/全角 on a Japanese keyboard
    {hid::kLshift, set1::kLshift},
    {hid::kBackslash, set1::kBackslash},
    {hid::kNonushash, set1::kBackslash},  // the same key on ISO keyboards
    {hid::kZ, set1::kZ},
    {hid::kX, set1::kX},
    {hid::kC, set1::kC},
    {hid::kV, set1::kV},
    {hid::kB, set1::kB},
    {hid::kN, set1::kN},
    {hid::kM, set1::kM},
    {hid::kComma, set1::kComma},
    {hid::kPeriod, set1::kPeriod},
    {hid::kSlash, set1::kSlash},
    {hid::kRshift, set1::kRshift},
    {hid::kKpMultiply, set1::kKpMultiply},
    {hid::kLalt, set1::kLalt},
    {hid::kSpace, set1::kSpace},
    {hid::kCapslock, set1::kCapslock},
    {hid::kF1, set1::kF1},
    {hid::kF2, set1::kF2},
    {hid::kF3, set1::kF3},
    {hid::kF4, set1::kF4},
    {hid::kF5, set1::kF5},
    {hid::kF6, set1::kF6},
    {hid::kF7, set1::kF7},
    {hid::kF8, set1::kF8},
    {hid::kF9, set1::kF9},
    {hid::kF10, set1::kF10},
    {hid::kNumlockclear, set1::kNumlockclear},
    {hid::kScrolllock, set1::kScrolllock},
    {hid::kKp7, set1::kKp7},
    {hid::kKp8, set1::kKp8},
    {hid::kKp9, set1::kKp9},
    {hid::kKpMinus, set1::kKpMinus},
    {hid::kKp4, set1::kKp4},
    {hid::kKp5, set1::kKp5},
    {hid::kKp6, set1::kKp6},
    {hid::kKpPlus, set1::kKpPlus},
    {hid::kKp1, set1::kKp1},
    {hid::kKp2, set1::kKp2},
    {hid::kKp3, set1::kKp3},
    {hid::kKp0, set1::kKp0},
    {hid::kKpPeriod, set1::kKpPeriod},
    {hid::kNonusbackslash, set1::kNonusbackslash},
    {hid::kF11, set1::kF11},
    {hid::kF12, set1::kF12},
    {hid::kF13, set1::kF13},
    {hid::kF14, set1::kF14},
    {hid::kF15, set1::kF15},
    // The Japanese keys: かな, ろ (\_), 変換, 無変換, ￥.
    {hid::kInternational2, set1::kInternational2},
    {hid::kInternational1, set1::kInternational1},
    {hid::kInternational4, set1::kInternational4},
    {hid::kInternational5, set1::kInternational5},
    {hid::kInternational3, set1::kInternational3},
    {hid::kKpEquals, set1::kKpEquals},
    {hid::kAudioprev, set1::kAudioprev},
    {hid::kAudionext, set1::kAudionext},
    {hid::kKpEnter, set1::kKpEnter},
    {hid::kRctrl, set1::kRctrl},
    {hid::kMute, set1::kMute},
    {hid::kAudiomute, set1::kMute},  // the same key, as some drivers report it
    {hid::kCalculator, set1::kCalculator},
    {hid::kAudioplay, set1::kAudioplay},
    {hid::kAudiostop, set1::kAudiostop},
    {hid::kVolumedown, set1::kVolumedown},
    {hid::kVolumeup, set1::kVolumeup},
    {hid::kAcHome, set1::kAcHome},
    {hid::kKpComma, set1::kKpComma},
    {hid::kKpDivide, set1::kKpDivide},
    {hid::kPrintscreen, set1::kPrintscreen},
    {hid::kRalt, set1::kRalt},
    {hid::kPause, set1::kPause},
    {hid::kHome, set1::kHome},
    {hid::kUp, set1::kUp},
    {hid::kPageup, set1::kPageup},
    {hid::kLeft, set1::kLeft},
    {hid::kRight, set1::kRight},
    {hid::kEnd, set1::kEnd},
    {hid::kDown, set1::kDown},
    {hid::kPagedown, set1::kPagedown},
    {hid::kInsert, set1::kInsert},
    {hid::kDelete, set1::kDelete},
    {hid::kLgui, set1::kLgui},
    {hid::kRgui, set1::kRgui},
    {hid::kApplication, set1::kApplication},
    {hid::kPower, set1::kPower},
    {hid::kSleep, set1::kSleep},
    {hid::kAcSearch, set1::kAcSearch},
    {hid::kAcBookmarks, set1::kAcBookmarks},
    {hid::kAcRefresh, set1::kAcRefresh},
    {hid::kAcStop, set1::kAcStop},
    {hid::kAcForward, set1::kAcForward},
    {hid::kAcBack, set1::kAcBack},
    {hid::kComputer, set1::kComputer},
    {hid::kMail, set1::kMail},
    {hid::kMediaselect, set1::kMediaselect},
};

// Turns the rows into an array indexed by scancode, so a single key is found without a search. It
// is built while compiling, where a row whose scancode falls outside 0 to kUsageCount - 1 is an
// error and not a stray write.
constexpr auto kCodeByScancode = [] {
  // The braces zero every entry, so a scancode without a row reads as 0, Set1Code's answer for no
  // code.
  std::array<std::uint8_t, hid::kUsageCount> codes{};
  for (const auto& [scancode, code] : kKeys) codes[static_cast<std::size_t>(scancode)] = code;
  return codes;
}();

}  // namespace

std::uint8_t Set1Code(int scancode) {
  // Refuses both ends before the cast, which would turn -1 into a huge index. The result is the
  // same 0 as for a gap in the table, so a caller needs no range check of its own.
  if (scancode < 0 || scancode >= hid::kUsageCount) return 0;
  return kCodeByScancode[static_cast<std::size_t>(scancode)];
}

// Rebuilds the whole table from one sample, so it must run before AddPadKeys, whose keys it would
// wipe. Writes to keys need no bounds check: a code is one byte and the span has 256 entries.
void MapKeyboard(std::span<const std::uint8_t> scancodeState, std::span<std::uint8_t, 256> keys) {
  // Without this a key let go since the last sample would stay held, as the loop only ever writes
  // 1.
  std::fill(keys.begin(), keys.end(), std::uint8_t{0});
  for (const auto& [scancode, code] : kKeys) {
    const auto index = static_cast<std::size_t>(scancode);
    // A state shorter than the table leaves the keys past its end up, and an empty one leaves
    // every key up. Only held keys write: with kBackslash down and kNonushash up, storing each
    // row's state would let the second row clear the code the first had set. Any nonzero byte
    // becomes exactly 1.
    if (index < scancodeState.size() && scancodeState[index] != 0) keys[code] = 1;
  }
}

}  // namespace platform
