/*
 * Moves an enemy and spends the bullets that touch it, each hit acting on the kind the previous
 * one left.
 */
#include "game/Enemy.h"

#include "game/OperatorRules.h"

namespace game {

void Enemy::UpdateEnemy(BulletList& bullets) {
  x -= kEnemySpeed;
  for (std::size_t i = 0; i < bullets.size();) {
    const Bullet& bullet = *bullets[i];
    const double dx = bullet.x - x;
    const double dy = bullet.y - y;
    if (dx * dx + dy * dy < kHitRadiusSquared) {
      // Applied before the removal, which frees the bullet.
      ApplyOperator(*this, bullet.kind);
      RemoveAt(bullets, i);
    } else {
      ++i;
    }
  }
}

}  // namespace game
