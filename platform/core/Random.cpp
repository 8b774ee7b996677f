/*
 * Draws integers from one shared generator, or from a replacement source while one is set. Seed
 * fills the state words and marks them used up, so the first Next runs Twist; each Next then
 * tempers one word, and RandomInt scales it into its range. Draws from a replacement leave the
 * generator where it stood.
 */
#include "platform/core/Random.h"

#include <utility>

namespace platform {

namespace {

constexpr std::uint32_t kHighHalf = 0xffff0000u;
constexpr std::uint32_t kMatrixA = 0x9908b0dfu;
constexpr std::uint32_t kUpperBit = 0x80000000u;
constexpr std::uint32_t kLowerBits = 0x7fffffffu;
constexpr int kShift = 397;

struct RandomState {
  Mt19937 generator;
  std::function<std::uint32_t()> override;
};

RandomState& State() {
  static RandomState state;
  return state;
}

}  // namespace

void Mt19937::Seed(std::uint32_t seed) {
  std::uint32_t s = seed;
  for (auto& word : state_) {
    word = s & kHighHalf;
    s = 69069u * s + 1u;
    word |= (s & kHighHalf) >> 16;
    s = 69069u * s + 1u;
  }
  index_ = kStateWords;
}

void Mt19937::Twist() {
  // Ascending and in place: from k = 227 on, (k + 397) % 624 wraps round to words this pass has
  // already replaced, and the sequence depends on that.
  for (int k = 0; k < kStateWords; ++k) {
    const std::uint32_t y = (state_[static_cast<std::size_t>(k)] & kUpperBit) |
                            (state_[static_cast<std::size_t>((k + 1) % kStateWords)] & kLowerBits);
    state_[static_cast<std::size_t>(k)] =
        state_[static_cast<std::size_t>((k + kShift) % kStateWords)] ^ (y >> 1) ^ ((y & 1u) ? kMatrixA : 0u);
  }
  index_ = 0;
}

std::uint32_t Mt19937::Next() {
  if (index_ >= kStateWords) Twist();
  std::uint32_t y = state_[static_cast<std::size_t>(index_++)];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9d2c5680u;
  y ^= (y << 15) & 0xefc60000u;
  y ^= y >> 18;
  return y;
}

void SeedRandom(std::uint32_t seed) { State().generator.Seed(seed); }

int RandomInt(int upper) {
  RandomState& state = State();
  const std::uint32_t u = state.override ? state.override() : state.generator.Next();
  // With upper 5, a draw of 0x80000000 gives 3.
  return ScaleDraw(u, upper);
}

void SetRandomSource(std::function<std::uint32_t()> source) { State().override = std::move(source); }

}  // namespace platform
