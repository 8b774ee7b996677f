#pragma once
#include <cstdint>

namespace game {

// What a formula enemy currently is. Only Power to Cos are spawned; the rest arise from hits.
enum class EnemyKind : std::int32_t {
  Power = 0,  // x^value; value 0 is the constant 1
  Exp = 1,
  Log = 2,
  Sin = 3,
  Cos = 4,
  Zero = 5,
  PlusInfinity = 6,
  MinusInfinity = 7,
  Oscillating = 8,
  Destruction = 9,  // an undefined result: ends the game
};

}  // namespace game
