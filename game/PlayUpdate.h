#pragma once
#include <cstdint>

#include "game/Enemy.h"
#include "game/KeyState.h"
#include "game/Player.h"

namespace game {

// Result codes of one play frame.
inline constexpr std::int32_t kPlayGoesOn = 0;
inline constexpr std::int32_t kPlayDestroyed = -1000;
inline constexpr std::int32_t kPlayScoreOffset = 100;  // hit points ran out: score + 100

// One frame of play: spawn, move, fire, switch weapon, hits, bullets, removals, result.
// Draws nothing; reads the random source and the millisecond counter through the platform.
std::int32_t PlayUpdate(EnemyList& enemies, BulletList& bullets, Player& player, const KeyState& keys,
                        const KeyState& previousKeys);

}  // namespace game
