#pragma once
#include <cstdint>

#include "game/Weapon.h"

namespace game {

// The one player, a plain value. Nothing is clamped: the player may walk off the window.
struct Player {
  double x = 0.0;
  double y = 0.0;
  Weapon weapon = Weapon::Nabla;
  std::int32_t lastShotMs = 0;  // millisecond counter at the last shot or reset
  std::int32_t hp = 0;
  std::int32_t score = 0;
};

inline constexpr double kPlayerStartX = 100.0;
inline constexpr double kPlayerStartY = 100.0;
inline constexpr std::int32_t kStartHp = 10;

// A fresh player for a new game; nowMs is the millisecond counter read at the reset.
void ResetPlayer(Player& player, std::int32_t nowMs);

}  // namespace game
