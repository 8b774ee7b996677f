/*
 * Applies an operator to an enemy in place, as a state machine over its kind. ApplyOperator
 * dispatches on the kind and leaves powers to ApplyToPower, while BecomePower turns other kinds
 * back into powers. A pair with no rule changes nothing, as with Nabla on Exp.
 */
#include "game/OperatorRules.h"

namespace game {

namespace {

// Sets both fields, since the value another kind carries is unrelated to the new exponent.
void BecomePower(Enemy& enemy, std::int32_t exponent) {
  enemy.kind = EnemyKind::Power;
  enemy.value = exponent;
}

void ApplyToPower(Enemy& enemy, Weapon weapon) {
  const std::int32_t n = enemy.value;
  if (weapon == Weapon::Nabla) {
    // d/dx x^n = x^(n-1) with no coefficient; the constant 1 differentiates to 0.
    if (n == 0) {
      enemy.kind = EnemyKind::Zero;
    } else {
      // So x^2 takes three hits to vanish: exponent 1, then 0, then Zero. A negative exponent only
      // moves further from 0.
      enemy.value = n - 1;
    }
    return;
  }
  if (n == 0) return;  // limits of a constant leave it alone
  switch (weapon) {
    case Weapon::LimZero:
      enemy.kind = n > 0 ? EnemyKind::Zero : EnemyKind::PlusInfinity;
      break;
    case Weapon::LimPlusInfinity:
      enemy.kind = n > 0 ? EnemyKind::PlusInfinity : EnemyKind::Zero;
      break;
    case Weapon::LimMinusInfinity:
      if (n < 0) {
        enemy.kind = EnemyKind::Zero;
      } else {
        // Parity picks the sign, n being positive here: x^2 goes to PlusInfinity, x^3 to
        // MinusInfinity.
        enemy.kind = n % 2 == 0 ? EnemyKind::PlusInfinity : EnemyKind::MinusInfinity;
      }
      break;
    case Weapon::Nabla:
      break;
  }
}

}  // namespace

void ApplyOperator(Enemy& enemy, Weapon weapon) {
  switch (enemy.kind) {
    case EnemyKind::Power:
      ApplyToPower(enemy, weapon);
      break;
    case EnemyKind::Exp:
      // These tests read the weapon, not the kind just written, so at most one of them applies.
      if (weapon == Weapon::LimZero) BecomePower(enemy, 0);
      if (weapon == Weapon::LimPlusInfinity) enemy.kind = EnemyKind::PlusInfinity;
      if (weapon == Weapon::LimMinusInfinity) enemy.kind = EnemyKind::Zero;
      break;
    case EnemyKind::Log:
      if (weapon == Weapon::Nabla) BecomePower(enemy, -1);
      if (weapon == Weapon::LimZero) enemy.kind = EnemyKind::MinusInfinity;
      if (weapon == Weapon::LimPlusInfinity) enemy.kind = EnemyKind::PlusInfinity;
      if (weapon == Weapon::LimMinusInfinity) enemy.kind = EnemyKind::Destruction;
      break;
    case EnemyKind::Sin:
      if (weapon == Weapon::Nabla) enemy.kind = EnemyKind::Cos;
      if (weapon == Weapon::LimZero) enemy.kind = EnemyKind::Zero;
      if (weapon == Weapon::LimPlusInfinity || weapon == Weapon::LimMinusInfinity) {
        enemy.kind = EnemyKind::Oscillating;
      }
      break;
    case EnemyKind::Cos:
      if (weapon == Weapon::Nabla) enemy.kind = EnemyKind::Sin;
      if (weapon == Weapon::LimZero) BecomePower(enemy, 0);
      if (weapon == Weapon::LimPlusInfinity || weapon == Weapon::LimMinusInfinity) {
        enemy.kind = EnemyKind::Oscillating;
      }
      break;
    // Final kinds: no further operator changes them.
    case EnemyKind::Zero:
    case EnemyKind::PlusInfinity:
    case EnemyKind::MinusInfinity:
    case EnemyKind::Oscillating:
    case EnemyKind::Destruction:
      break;
  }
}

}  // namespace game
