#pragma once
// Colours as the canvas stores them: 0x00RRGGBB, always opaque.
#include <cstdint>

namespace platform {

using Colour = std::uint32_t;

constexpr Colour MakeColour(int red, int green, int blue) {
  return (static_cast<Colour>(red & 0xff) << 16) | (static_cast<Colour>(green & 0xff) << 8) |
         static_cast<Colour>(blue & 0xff);
}

}  // namespace platform
