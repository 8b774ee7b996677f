/*
 * Folds each pixel's red, green and blue bytes, in that order, into a 64-bit hash, ignoring the
 * top byte; the canvas overload reads through Pixels(), which completes a pending clear first.
 */
#include "platform/canvas/CanvasHash.h"

namespace platform {

std::uint64_t FrameHash(const Canvas& canvas) { return FrameHash(canvas.Pixels()); }

std::uint64_t FrameHash(std::span<const std::uint32_t> pixels) {
  constexpr std::uint64_t kOffsetBasis = 14695981039346656037ull;
  constexpr std::uint64_t kPrime = 1099511628211ull;
  std::uint64_t hash = kOffsetBasis;
  for (const std::uint32_t pixel : pixels) {
    for (const int shift : {16, 8, 0}) {
      // The xor comes before the multiply, which makes this FNV-1a rather than FNV-1; the product
      // wraps modulo 2^64 by design.
      hash ^= (pixel >> shift) & 0xffu;
      hash *= kPrime;
    }
  }
  return hash;
}

}  // namespace platform
