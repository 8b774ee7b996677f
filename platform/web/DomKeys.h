#pragma once
// The browser names a key by where it sits (KeyboardEvent.code, "KeyZ", "ArrowUp"), as USB HID usages do;
// here each name becomes its usage, so the desktop's key table serves the page too.
#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

// The HID usage of the key with this KeyboardEvent.code; 0 for a name the table does not know.
int HidUsageOfDomCode(std::string_view code);

// Every KeyboardEvent.code the table knows, beside its HID usage: for the page to tell its tests.
struct DomCode {
  std::string_view name;
  int usage;
};
std::span<const DomCode> DomCodes();

// Whether the page must keep a key event from the browser (preventDefault): the game's keys, the keys that
// scroll, and the full-screen keys. Shortcuts with Ctrl or Meta stay the browser's.
bool KeepKeyFromBrowser(std::uint8_t set1Code, bool ctrlOrMeta);

}  // namespace platform
