// The pad plays as the keyboard: D-pad and stick are the arrows, A shoots as Z, X as X, Back is Escape.
#include "platform/window/PadKeys.h"

namespace platform {

namespace {

// Set-1 codes, as in KeyMap.cpp.
constexpr std::uint8_t kEscape = 0x01;
constexpr std::uint8_t kZ = 0x2c;
constexpr std::uint8_t kX = 0x2d;
constexpr std::uint8_t kUp = 0xc8;
constexpr std::uint8_t kLeft = 0xcb;
constexpr std::uint8_t kRight = 0xcd;
constexpr std::uint8_t kDown = 0xd0;

}  // namespace

void AddPadKeys(const PadState& pad, std::span<std::uint8_t, 256> keys) {
  const auto hold = [&keys](bool held, std::uint8_t code) {
    if (held) keys[code] = 1;
  };
  hold(pad.south, kZ);
  hold(pad.west, kX);
  hold(pad.back, kEscape);
  hold(pad.dpadUp || pad.stickY < -kStickDeadZone, kUp);
  hold(pad.dpadDown || pad.stickY > kStickDeadZone, kDown);
  hold(pad.dpadLeft || pad.stickX < -kStickDeadZone, kLeft);
  hold(pad.dpadRight || pad.stickX > kStickDeadZone, kRight);
}

}  // namespace platform
