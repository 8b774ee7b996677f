#pragma once
// Replaces the platform's clock and random source for one test, and restores both afterwards.
#include <cstdint>
#include <deque>

#include "game/EnemyKind.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "tests/platform/core/SourceOverride.h"

namespace testing_support {

class ScriptedPlatform {
 public:
  ScriptedPlatform() = default;
  ScriptedPlatform(const ScriptedPlatform&) = delete;
  ScriptedPlatform& operator=(const ScriptedPlatform&) = delete;

  // The raw output that a draw from 0 to upper turns into value.
  static std::uint32_t RawFor(int value, int upper) {
    const std::uint64_t range = static_cast<std::uint64_t>(upper) + 1;
    return static_cast<std::uint32_t>(((static_cast<std::uint64_t>(value) << 32) + range - 1) / range);
  }

  void QueueDraw(int value, int upper) { raws_.push_back(RawFor(value, upper)); }

  // The five draws of one spawn, in the order the play update makes them.
  void QueueSpawn(int signDraw, int magnitude, game::EnemyKind kind, int row) {
    QueueDraw(0, 100);
    QueueDraw(signDraw, 2);
    QueueDraw(magnitude, 9);
    QueueDraw(static_cast<int>(kind), 4);
    QueueDraw(row, 400);
  }

  bool Exhausted() const { return raws_.empty(); }

  std::int32_t nowMs = 0;

 private:
  // Once the script runs out, every spawn draw comes out as 100: nothing spawns.
  std::uint32_t NextRaw() {
    if (raws_.empty()) return 0xffffffffu;
    const std::uint32_t raw = raws_.front();
    raws_.pop_front();
    return raw;
  }

  std::deque<std::uint32_t> raws_;
  // Last, so that the real sources are back before the script they read goes.
  const ClockOverride clock_{[this] { return nowMs; }};
  const RandomOverride random_{[this] { return NextRaw(); }};
};

}  // namespace testing_support
