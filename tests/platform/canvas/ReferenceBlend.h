#pragma once
// The blend as its rule states it, per channel in floating point: what the canvas's integer blends must give.
#include <cmath>
#include <cstdint>

namespace platform::testing {

inline std::uint32_t ReferenceBlend(std::uint32_t source, std::uint32_t destination, std::uint32_t alpha) {
  std::uint32_t result = 0;
  for (int shift : {0, 8, 16}) {
    const double s = (source >> shift) & 0xff;
    const double d = (destination >> shift) & 0xff;
    result |= static_cast<std::uint32_t>(std::lround((s * alpha + d * (255.0 - alpha)) / 255.0)) << shift;
  }
  return result;
}

}  // namespace platform::testing
