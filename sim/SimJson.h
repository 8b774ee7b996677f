#pragma once
// One JSON line per simulated frame.
#include <cstdint>
#include <string>

#include "game/Enemy.h"
#include "game/Player.h"

namespace sim {

std::string FrameJson(int frame, std::int32_t result, const game::Player& player, const game::EnemyList& enemies,
                      const game::BulletList& bullets);

}  // namespace sim
