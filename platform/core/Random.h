#pragma once
// The game's one random source: MT19937 with its first (1998) half-word seeding.
// Called by the platform start (seeding) and by the play update (draws).
#include <array>
#include <cstdint>
#include <functional>

namespace platform {

class Mt19937 {
 public:
  static constexpr int kStateWords = 624;

  explicit Mt19937(std::uint32_t seed = 0) { Seed(seed); }
  // Each word: the high halves of two successive 69069 x s + 1 steps.
  void Seed(std::uint32_t seed);
  std::uint32_t Next();
  const std::array<std::uint32_t, kStateWords>& State() const { return state_; }

 private:
  void Twist();
  std::array<std::uint32_t, kStateWords> state_{};
  int index_ = kStateWords;
};

// An integer from 0 to upper inclusive, by scaling: floor(u x (upper + 1) / 2^32).
constexpr int ScaleDraw(std::uint32_t u, int upper) {
  return static_cast<int>((static_cast<std::uint64_t>(u) * (static_cast<std::uint64_t>(upper) + 1)) >> 32);
}

// The shared generator behind RandomInt.
void SeedRandom(std::uint32_t seed);
int RandomInt(int upper);
// Tests and tools may replace the raw 32-bit source; an empty function restores the generator.
void SetRandomSource(std::function<std::uint32_t()> source);

}  // namespace platform
