/*
 * Runs ApplyOperator on one enemy at a time and compares the outcome with a table of kind, value
 * and weapon, then shows that five further kinds are left alone by each of the four weapons. The
 * table rows feed one loop, which labels each row in the failure output and builds a fresh enemy
 * for it, so no row depends on the one before. Kind and value must change as the row says, while
 * the position must stay as it was.
 */
#include "game/OperatorRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::EnemyKind;
using game::Weapon;

// The first three fields are the input to one application of a weapon; the last two are what the
// enemy must hold afterwards. Parity matters for LimMinusInfinity: value 2 expects PlusInfinity,
// value 3 MinusInfinity.
struct Rule {
  EnemyKind kind;
  std::int32_t value;
  Weapon weapon;
  EnemyKind expectedKind;
  std::int32_t expectedValue;
};

// Every row of the rule book; value 77 on non-powers shows that it is carried untouched.
const Rule kRules[] = {
    {EnemyKind::Power, 0, Weapon::Nabla, EnemyKind::Zero, 0},
    {EnemyKind::Power, 0, Weapon::LimZero, EnemyKind::Power, 0},
    {EnemyKind::Power, 0, Weapon::LimPlusInfinity, EnemyKind::Power, 0},
    {EnemyKind::Power, 0, Weapon::LimMinusInfinity, EnemyKind::Power, 0},
    {EnemyKind::Power, 3, Weapon::Nabla, EnemyKind::Power, 2},
    {EnemyKind::Power, 1, Weapon::Nabla, EnemyKind::Power, 0},
    {EnemyKind::Power, 9, Weapon::LimZero, EnemyKind::Zero, 9},
    {EnemyKind::Power, 4, Weapon::LimPlusInfinity, EnemyKind::PlusInfinity, 4},
    {EnemyKind::Power, 2, Weapon::LimMinusInfinity, EnemyKind::PlusInfinity, 2},
    {EnemyKind::Power, 3, Weapon::LimMinusInfinity, EnemyKind::MinusInfinity, 3},
    {EnemyKind::Power, 1, Weapon::LimMinusInfinity, EnemyKind::MinusInfinity, 1},
    {EnemyKind::Power, -1, Weapon::Nabla, EnemyKind::Power, -2},
    {EnemyKind::Power, -9, Weapon::Nabla, EnemyKind::Power, -10},
    {EnemyKind::Power, -2, Weapon::LimZero, EnemyKind::PlusInfinity, -2},
    {EnemyKind::Power, -3, Weapon::LimPlusInfinity, EnemyKind::Zero, -3},
    {EnemyKind::Power, -4, Weapon::LimMinusInfinity, EnemyKind::Zero, -4},
    {EnemyKind::Exp, 77, Weapon::Nabla, EnemyKind::Exp, 77},
    {EnemyKind::Exp, 77, Weapon::LimZero, EnemyKind::Power, 0},
    {EnemyKind::Exp, 77, Weapon::LimPlusInfinity, EnemyKind::PlusInfinity, 77},
    {EnemyKind::Exp, 77, Weapon::LimMinusInfinity, EnemyKind::Zero, 77},
    {EnemyKind::Log, 77, Weapon::Nabla, EnemyKind::Power, -1},
    {EnemyKind::Log, 77, Weapon::LimZero, EnemyKind::MinusInfinity, 77},
    {EnemyKind::Log, 77, Weapon::LimPlusInfinity, EnemyKind::PlusInfinity, 77},
    {EnemyKind::Log, 77, Weapon::LimMinusInfinity, EnemyKind::Destruction, 77},
    {EnemyKind::Sin, 77, Weapon::Nabla, EnemyKind::Cos, 77},
    {EnemyKind::Sin, 77, Weapon::LimZero, EnemyKind::Zero, 77},
    {EnemyKind::Sin, 77, Weapon::LimPlusInfinity, EnemyKind::Oscillating, 77},
    {EnemyKind::Sin, 77, Weapon::LimMinusInfinity, EnemyKind::Oscillating, 77},
    {EnemyKind::Cos, 77, Weapon::Nabla, EnemyKind::Sin, 77},
    {EnemyKind::Cos, 77, Weapon::LimZero, EnemyKind::Power, 0},
    {EnemyKind::Cos, 77, Weapon::LimPlusInfinity, EnemyKind::Oscillating, 77},
    {EnemyKind::Cos, 77, Weapon::LimMinusInfinity, EnemyKind::Oscillating, 77},
};

// Prints the enums as their integers, which is enough to find the table row that failed.
std::string Row(EnemyKind kind, std::int32_t value, Weapon weapon) {
  return "kind " + std::to_string(static_cast<int>(kind)) + ", value " + std::to_string(value) + ", weapon " +
         std::to_string(static_cast<int>(weapon));
}

TEST(ApplyOperator, FollowsTheRuleBook) {
  for (const Rule& rule : kRules) {
    SCOPED_TRACE(Row(rule.kind, rule.value, rule.weapon));
    // Two different coordinates make a swap as visible as an overwrite.
    game::Enemy enemy{5.0, 6.0, rule.kind, rule.value};
    game::ApplyOperator(enemy, rule.weapon);
    EXPECT_EQ(enemy.kind, rule.expectedKind);
    EXPECT_EQ(enemy.value, rule.expectedValue);
    EXPECT_EQ(enemy.x, 5.0);
    EXPECT_EQ(enemy.y, 6.0);
  }
}

TEST(ApplyOperator, SettledKindsNeverChange) {
  // The table above starts only from Power, Exp, Log, Sin and Cos; these are the kinds it reaches
  // but never starts from.
  const EnemyKind settled[] = {EnemyKind::Zero, EnemyKind::PlusInfinity, EnemyKind::MinusInfinity,
                               EnemyKind::Oscillating, EnemyKind::Destruction};
  const Weapon weapons[] = {Weapon::Nabla, Weapon::LimZero, Weapon::LimPlusInfinity, Weapon::LimMinusInfinity};
  for (EnemyKind kind : settled) {
    for (Weapon weapon : weapons) {
      SCOPED_TRACE(Row(kind, 3, weapon));
      // With 3 as the value, a Nabla that treated the enemy as a Power would leave 2.
      game::Enemy enemy{0.0, 0.0, kind, 3};
      game::ApplyOperator(enemy, weapon);
      EXPECT_EQ(enemy.kind, kind);
      EXPECT_EQ(enemy.value, 3);
    }
  }
}

}  // namespace
