/*
 * Turns the browser's key names into HID usages and decides which key events the page holds back
 * from the browser. One constant table serves both the lookup by name and the listing of its
 * entries, so the two cannot disagree. The decision to hold a key back works on set-1 codes
 * instead, so a caller goes from name to usage, then through Set1Code, and only then asks. Nothing
 * here keeps state, so calls may come in any order.
 */
#include "platform/web/DomKeys.h"

#include <algorithm>
#include <array>

#include "platform/core/KeyCodes.h"
#include "platform/shared/HidUsage.h"
#include "platform/shared/KeyMap.h"
#include "platform/shared/WindowKeys.h"

namespace platform {

namespace {

// KeyboardEvent.code values, the names browsers give each key position, beside their HID usages.
constexpr DomCode kCodes[] = {
    {"KeyA", hid::kA},
    {"KeyB", hid::kB},
    {"KeyC", hid::kC},
    {"KeyD", hid::kD},
    {"KeyE", hid::kE},
    {"KeyF", hid::kF},
    {"KeyG", hid::kG},
    {"KeyH", hid::kH},
    {"KeyI", hid::kI},
    {"KeyJ", hid::kJ},
    {"KeyK", hid::kK},
    {"KeyL", hid::kL},
    {"KeyM", hid::kM},
    {"KeyN", hid::kN},
    {"KeyO", hid::kO},
    {"KeyP", hid::kP},
    {"KeyQ", hid::kQ},
    {"KeyR", hid::kR},
    {"KeyS", hid::kS},
    {"KeyT", hid::kT},
    {"KeyU", hid::kU},
    {"KeyV", hid::kV},
    {"KeyW", hid::kW},
    {"KeyX", hid::kX},
    {"KeyY", hid::kY},
    {"KeyZ", hid::kZ},
    {"Digit1", hid::k1},
    {"Digit2", hid::k2},
    {"Digit3", hid::k3},
    {"Digit4", hid::k4},
    {"Digit5", hid::k5},
    {"Digit6", hid::k6},
    {"Digit7", hid::k7},
    {"Digit8", hid::k8},
    {"Digit9", hid::k9},
    {"Digit0", hid::k0},
    {"Enter", hid::kReturn},
    {"Escape", hid::kEscape},
    {"Backspace", hid::kBackspace},
    {"Tab", hid::kTab},
    {"Space", hid::kSpace},
    {"Minus", hid::kMinus},
    {"Equal", hid::kEquals},
    {"BracketLeft", hid::kLeftbracket},
    {"BracketRight", hid::kRightbracket},
    {"Backslash", hid::kBackslash},
    {"Semicolon", hid::kSemicolon},
    {"Quote", hid::kApostrophe},
    {"Backquote", hid::kGrave},
    {"Comma", hid::kComma},
    {"Period", hid::kPeriod},
    {"Slash", hid::kSlash},
    {"CapsLock", hid::kCapslock},
    {"F1", hid::kF1},
    {"F2", hid::kF2},
    {"F3", hid::kF3},
    {"F4", hid::kF4},
    {"F5", hid::kF5},
    {"F6", hid::kF6},
    {"F7", hid::kF7},
    {"F8", hid::kF8},
    {"F9", hid::kF9},
    {"F10", hid::kF10},
    {"F11", hid::kF11},
    {"F12", hid::kF12},
    {"F13", hid::kF13},
    {"F14", hid::kF14},
    {"F15", hid::kF15},
    {"PrintScreen", hid::kPrintscreen},
    {"ScrollLock", hid::kScrolllock},
    {"Pause", hid::kPause},
    {"Insert", hid::kInsert},
    {"Home", hid::kHome},
    {"PageUp", hid::kPageup},
    {"Delete", hid::kDelete},
    {"End", hid::kEnd},
    {"PageDown", hid::kPagedown},
    {"ArrowRight", hid::kRight},
    {"ArrowLeft", hid::kLeft},
    {"ArrowDown", hid::kDown},
    {"ArrowUp", hid::kUp},
    {"NumLock", hid::kNumlockclear},
    {"NumpadDivide", hid::kKpDivide},
    {"NumpadMultiply", hid::kKpMultiply},
    {"NumpadSubtract", hid::kKpMinus},
    {"NumpadAdd", hid::kKpPlus},
    {"NumpadEnter", hid::kKpEnter},
    {"Numpad1", hid::kKp1},
    {"Numpad2", hid::kKp2},
    {"Numpad3", hid::kKp3},
    {"Numpad4", hid::kKp4},
    {"Numpad5", hid::kKp5},
    {"Numpad6", hid::kKp6},
    {"Numpad7", hid::kKp7},
    {"Numpad8", hid::kKp8},
    {"Numpad9", hid::kKp9},
    {"Numpad0", hid::kKp0},
    {"NumpadDecimal", hid::kKpPeriod},
    {"NumpadEqual", hid::kKpEquals},
    {"NumpadComma", hid::kKpComma},
    {"IntlBackslash", hid::kNonusbackslash},
    {"ContextMenu", hid::kApplication},
    {"Power", hid::kPower},
    // The Japanese keys: ろ, かな, ￥, 変換, 無変換.
    {"IntlRo", hid::kInternational1},
    {"KanaMode", hid::kInternational2},
    {"IntlYen", hid::kInternational3},
    {"Convert", hid::kInternational4},
    {"NonConvert", hid::kInternational5},
    {"ControlLeft", hid::kLctrl},
    {"ShiftLeft", hid::kLshift},
    {"AltLeft", hid::kLalt},
    {"MetaLeft", hid::kLgui},
    {"OSLeft", hid::kLgui},
    {"ControlRight", hid::kRctrl},
    {"ShiftRight", hid::kRshift},
    {"AltRight", hid::kRalt},
    {"MetaRight", hid::kRgui},
    {"OSRight", hid::kRgui},
    {"AudioVolumeMute", hid::kMute},
    {"AudioVolumeDown", hid::kVolumedown},
    {"AudioVolumeUp", hid::kVolumeup},
};

// Set-1 codes of the keys the browser must not act on while the game has the keyboard.
constexpr std::array<std::uint8_t, 15> kKeptFromBrowser = {
    set1::kEscape,  set1::kZ,    set1::kX,     set1::kSpace, set1::kUp,     set1::kLeft,
    set1::kRight,   set1::kDown, set1::kHome,  set1::kEnd,   set1::kPageup, set1::kPagedown,  // they scroll
    kFullScreenKey, kLeftAltKey, kRightAltKey,  // Alt alone would open a browser's menu bar
};

}  // namespace

// Compares the whole name, case included, against the table in order. Several names may share a
// usage: "MetaLeft" and "OSLeft" both give hid::kLgui. Key events and the touch controls' held
// names both come through here, so a new table entry reaches both.
int HidUsageOfDomCode(std::string_view code) {
  for (const auto& [name, usage] : kCodes) {
    if (name == code) return usage;
  }
  // Callers set a held key only for a usage above 0, so an unknown name presses nothing.
  return 0;
}

// The span views the constant table itself, which lasts as long as the program, so a caller may
// keep it. Names that share a usage appear as separate entries.
std::span<const DomCode> DomCodes() { return kCodes; }

bool KeepKeyFromBrowser(std::uint8_t set1Code, bool ctrlOrMeta) {
  // Tested before the list, so Ctrl with Z stays the browser's although Z alone is kept. Alt is
  // not part of this flag: Alt with a listed key is still kept.
  if (ctrlOrMeta) return false;
  // The array's stated size must equal its number of entries. Set too large, the spare places
  // would be filled with 0 and code 0 would count as a kept key; set too small, it does not
  // compile.
  return std::find(kKeptFromBrowser.begin(), kKeptFromBrowser.end(), set1Code) != kKeptFromBrowser.end();
}

}  // namespace platform
