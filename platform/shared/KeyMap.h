#pragma once
// Key positions (USB HID usage numbers, as SDL and the browser name them) to the PC set-1 codes the game
// indexes its key tables by.
#include <cstdint>
#include <span>

namespace platform {

// The set-1 code of the key at this scancode; 0 for a key the table has no code for.
std::uint8_t Set1Code(int scancode);

// keys[code] = 1 for every held key, 0 for the rest; scancodeState holds one byte a usage.
void MapKeyboard(std::span<const std::uint8_t> scancodeState, std::span<std::uint8_t, 256> keys);

}  // namespace platform
