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

}  // namespace platform
