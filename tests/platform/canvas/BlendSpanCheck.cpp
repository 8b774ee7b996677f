// Every source, destination and alpha through BlendSpan, in spans of every length its wide steps and its
// tail take, against the rule; a pixel written past a span's end shows in the next span or the sentinel.
// A program of its own, without the test framework, so that it also runs as the page runs it: built for
// WebAssembly with SIMD, under node.
#include <array>
#include <cstdint>
#include <cstdio>

#include "platform/canvas/BlendSpan.h"
#include "tests/platform/canvas/ReferenceBlend.h"

namespace {

constexpr std::size_t kRow = 256;  // one pixel for each alpha
constexpr std::uint32_t kSentinel = 0x00a5c3e1;

// Channels paired differently, so that a lane or a pixel read from the wrong place shows.
constexpr std::uint32_t SourceColour(std::uint32_t s, std::uint32_t d) {
  return (s << 16) | ((255 - s) << 8) | (s ^ d);
}
constexpr std::uint32_t DestinationColour(std::uint32_t d) { return (d << 16) | (((d * 7) & 255) << 8) | (255 - d); }

}  // namespace

int main() {
  std::array<std::uint32_t, kRow> source{};
  std::array<std::uint32_t, kRow + 1> out{};
  std::array<std::uint8_t, kRow> alpha{};
  for (std::size_t a = 0; a < kRow; ++a) alpha[a] = static_cast<std::uint8_t>(a);
  long wrong = 0;
  for (std::uint32_t d = 0; d < 256; ++d) {
    for (std::uint32_t s = 0; s < 256; ++s) {
      for (std::size_t a = 0; a < kRow; ++a) {
        source[a] = SourceColour(s, d);
        out[a] = DestinationColour(d);
      }
      out[kRow] = kSentinel;
      // Spans of 1 to 9 pixels in turn, starting at every offset.
      for (std::size_t at = 0, length = 1 + (s + d) % 9; at < kRow; at += length, length = length % 9 + 1) {
        const std::size_t count = at + length <= kRow ? length : kRow - at;
        platform::BlendSpan(out.data() + at, source.data() + at, alpha.data() + at, count);
      }
      for (std::size_t a = 0; a < kRow; ++a) {
        const std::uint32_t expected =
            platform::testing::ReferenceBlend(source[a], DestinationColour(d), static_cast<std::uint32_t>(a));
        if (out[a] != expected && wrong++ < 10) {
          std::printf("source %06x over %06x by alpha %zu: %06x, not %06x\n", source[a], DestinationColour(d), a,
                      out[a], expected);
        }
      }
      if (out[kRow] != kSentinel && wrong++ < 10) std::printf("a span wrote past the row's end\n");
    }
  }
  if (wrong != 0) {
    std::printf("BlendSpan: %ld pixels wrong\n", wrong);
    return 1;
  }
  std::printf("BlendSpan: every source, destination and alpha blended as the rule says\n");
  return 0;
}
