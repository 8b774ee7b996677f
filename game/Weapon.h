#pragma once
#include <cstdint>

namespace game {

// The operators the player fires, in the order the X key cycles them.
enum class Weapon : std::int32_t {
  Nabla = 0,             // d/dx
  LimZero = 1,           // lim x -> 0
  LimPlusInfinity = 2,   // lim x -> +inf
  LimMinusInfinity = 3,  // lim x -> -inf
};

inline constexpr std::int32_t kWeaponCount = 4;

constexpr Weapon NextWeapon(Weapon weapon) {
  return static_cast<Weapon>((static_cast<std::int32_t>(weapon) + 1) % kWeaponCount);
}

}  // namespace game
