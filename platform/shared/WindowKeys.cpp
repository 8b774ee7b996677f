/*
 * Toggling is decided when a key goes down, hiding when the table is sampled; the two claim flags
 * carry an Enter from one to the other.
 */
#include "platform/shared/WindowKeys.h"

namespace platform {

bool TogglesFullScreen(std::uint8_t code, bool altHeld, bool repeat) {
  if (repeat) return false;
  const bool enter = code == kEnterKey || code == kKeypadEnterKey;
  return code == kFullScreenKey || (enter && altHeld);
}

void MaskWindowKeys(std::span<std::uint8_t, 256> keys) {
  keys[kFullScreenKey] = 0;
  if (keys[kLeftAltKey] != 0 || keys[kRightAltKey] != 0) keys[kEnterKey] = keys[kKeypadEnterKey] = 0;
}

bool FullScreenKeys::Note(std::uint8_t code, bool down, bool altHeld, bool repeat) {
  // Null for keys other than the two Enters: F11 needs no claim, being masked in every sample.
  bool* claimed = code == kEnterKey ? &enterClaimed_ : code == kKeypadEnterKey ? &keypadEnterClaimed_ : nullptr;
  if (!down) {
    if (claimed != nullptr) *claimed = false;
    return false;
  }
  const bool toggles = TogglesFullScreen(code, altHeld, repeat);
  if (toggles && claimed != nullptr) *claimed = true;
  return toggles;
}

void FullScreenKeys::Mask(std::span<std::uint8_t, 256> keys) {
  // Before MaskWindowKeys, whose zero for an Enter under Alt would otherwise pass for a release
  // and drop the claim.
  if (keys[kEnterKey] == 0) enterClaimed_ = false;
  if (keys[kKeypadEnterKey] == 0) keypadEnterClaimed_ = false;
  MaskWindowKeys(keys);
  if (enterClaimed_) keys[kEnterKey] = 0;
  if (keypadEnterClaimed_) keys[kKeypadEnterKey] = 0;
}

}  // namespace platform
