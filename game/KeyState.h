#pragma once
// One sample of the whole keyboard: 1 while a key is held, else 0, indexed by PC set-1 key code.
#include <array>
#include <cstdint>

namespace game {

using KeyState = std::array<std::uint8_t, 256>;

enum KeyCode : std::uint8_t {
  kKeyEscape = 1,
  kKeyZ = 44,
  kKeyX = 45,
  kKeyUp = 200,
  kKeyLeft = 203,
  kKeyRight = 205,
  kKeyDown = 208,
};

constexpr bool IsHeld(const KeyState& keys, KeyCode key) { return keys[key] == 1; }

}  // namespace game
