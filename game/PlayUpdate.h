#pragma once
#include <cstdint>

#include "game/Enemy.h"
#include "game/KeyState.h"
#include "game/Player.h"

namespace game {

// How one play frame ended: play goes on, an undefined result destroyed the world, or the hit points ran
// out with a final score.
struct PlayResult {
  enum class End : std::uint8_t { GoesOn, Destroyed, OutOfHitPoints };
  End end = End::GoesOn;
  std::int32_t score = 0;  // the final score, when the hit points ran out

  friend constexpr bool operator==(const PlayResult&, const PlayResult&) = default;
};

inline constexpr PlayResult kPlayGoesOn{};
inline constexpr PlayResult kPlayDestroyed{PlayResult::End::Destroyed, 0};
constexpr PlayResult OutOfHitPoints(std::int32_t score) { return {PlayResult::End::OutOfHitPoints, score}; }

// The one number the game's traces have always printed for a result: 0 goes on, -1000 destroyed, and the
// final score + 100 when the hit points ran out.
constexpr std::int32_t TraceCode(const PlayResult& result) {
  switch (result.end) {
    case PlayResult::End::GoesOn:
      return 0;
    case PlayResult::End::Destroyed:
      return -1000;
    case PlayResult::End::OutOfHitPoints:
      return result.score + 100;
  }
  return 0;
}

// One frame of play: spawn, move, fire, switch weapon, hits, bullets, removals, result.
// Draws nothing; reads the random source and the millisecond counter through the platform.
PlayResult PlayUpdate(EnemyList& enemies, BulletList& bullets, Player& player, const KeyState& keys,
                      const KeyState& previousKeys);

}  // namespace game
