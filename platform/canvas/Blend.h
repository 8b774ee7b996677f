#pragma once
// One source pixel over one canvas pixel by the source's alpha, two channels per multiply.
#include <cstdint>

namespace platform {

// result = round((source * alpha + destination * (255 - alpha)) / 255) per channel, exactly: for
// t = x + 128 with x at most 255 * 255, (t + (t >> 8)) >> 8 is x / 255 rounded to nearest (never a tie,
// 255 being odd), so alpha 255 gives the source and alpha 0 the destination unchanged.
constexpr std::uint32_t Blend(std::uint32_t source, std::uint32_t destination, std::uint32_t alpha) {
  const std::uint32_t inverse = 255 - alpha;
  std::uint32_t redBlue = (source & 0xff00ffu) * alpha + (destination & 0xff00ffu) * inverse + 0x800080u;
  redBlue = ((redBlue + ((redBlue >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
  std::uint32_t green = (source & 0x00ff00u) * alpha + (destination & 0x00ff00u) * inverse + 0x008000u;
  green = ((green + ((green >> 8) & 0x00ff00u)) >> 8) & 0x00ff00u;
  return redBlue | green;
}

}  // namespace platform
