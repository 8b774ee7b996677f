#pragma once
#include "game/Enemy.h"
#include "game/Weapon.h"

namespace game {

// One hit: rewrites the enemy's kind (and, for powers, its exponent) by differentiation or a limit.
void ApplyOperator(Enemy& enemy, Weapon weapon);

}  // namespace game
