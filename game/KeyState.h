#pragma once
// One sample of the whole keyboard: 1 while a key is held, else 0, indexed by PC set-1 key code.
#include <array>
#include <cstdint>

#include "platform/core/KeyCodes.h"

namespace game {

using KeyState = std::array<std::uint8_t, 256>;

enum KeyCode : std::uint8_t {
  kKeyEscape = platform::set1::kEscape,
  kKeyZ = platform::set1::kZ,
  kKeyX = platform::set1::kX,
  kKeyUp = platform::set1::kUp,
  kKeyLeft = platform::set1::kLeft,
  kKeyRight = platform::set1::kRight,
  kKeyDown = platform::set1::kDown,
};

constexpr bool IsHeld(const KeyState& keys, KeyCode key) { return keys[key] == 1; }

}  // namespace game
