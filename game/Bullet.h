#pragma once
#include <cstdint>

#include "game/Weapon.h"

namespace game {

// An operator in flight; its velocity and kind never change after firing.
struct Bullet {
  double x = 0.0;
  double y = 0.0;
  double vx = 0.0;
  double vy = 0.0;
  Weapon kind = Weapon::Nabla;
};

inline constexpr double kBulletSpeed = 10.0;

}  // namespace game
