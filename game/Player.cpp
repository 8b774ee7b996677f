/*
 * Starts the player afresh; counting from nowMs delays the first shot too.
 */
#include "game/Player.h"

namespace game {

void ResetPlayer(Player& player, std::int32_t nowMs) {
  player = Player{kPlayerStartX, kPlayerStartY, Weapon::Nabla, nowMs, kStartHp, 0};
}

}  // namespace game
