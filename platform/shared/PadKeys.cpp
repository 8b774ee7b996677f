// The pad plays as the keyboard: D-pad and stick are the arrows, A shoots as Z, X as X, Back is Escape.
#include "platform/shared/PadKeys.h"

#include "platform/core/KeyCodes.h"

namespace platform {

void AddPadKeys(const PadState& pad, std::span<std::uint8_t, 256> keys) {
  const auto hold = [&keys](bool held, std::uint8_t code) {
    if (held) keys[code] = 1;
  };
  hold(pad.south, set1::kZ);
  hold(pad.west, set1::kX);
  hold(pad.back, set1::kEscape);
  hold(pad.dpadUp || pad.stickY < -kStickDeadZone, set1::kUp);
  hold(pad.dpadDown || pad.stickY > kStickDeadZone, set1::kDown);
  hold(pad.dpadLeft || pad.stickX < -kStickDeadZone, set1::kLeft);
  hold(pad.dpadRight || pad.stickX > kStickDeadZone, set1::kRight);
}

}  // namespace platform
