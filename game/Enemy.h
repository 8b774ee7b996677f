#pragma once
#include <cstdint>

#include "game/Bullet.h"
#include "game/EnemyKind.h"
#include "game/OwningList.h"

namespace game {

using BulletList = OwningList<Bullet>;

// A formula drifting left. value is the exponent while kind is Power; it is carried, unread, otherwise.
struct Enemy {
  double x = 0.0;
  double y = 0.0;
  EnemyKind kind = EnemyKind::Power;
  std::int32_t value = 0;

  // Moves one frame left, then applies and consumes every bullet within reach, in list order.
  void UpdateEnemy(BulletList& bullets);
};

using EnemyList = OwningList<Enemy>;

inline constexpr double kEnemySpeed = 2.0;
inline constexpr double kHitRadiusSquared = 400.0;  // centres closer than 20 px

}  // namespace game
