/*
 * Checks how one enemy's update deals with a list of flying bullets. Each test places an enemy 2
 * to the right of where it should be tested, builds an owning bullet list, calls UpdateEnemy once,
 * then reads the enemy and what is left of the list. The tests fix three rules: the enemy moves
 * before distances are measured, a bullet hits only when closer than 20, and hits apply in list
 * order and are removed from the list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/Enemy.h"

namespace {

using game::EnemyKind;
using game::Weapon;

// The list owns its bullets through unique_ptr, so each one is copied into an allocation of its
// own. List order follows the vector's order, which the order tests depend on.
game::BulletList Bullets(const std::vector<game::Bullet>& bullets) {
  game::BulletList list;
  for (const auto& b : bullets) game::Append(list, std::make_unique<game::Bullet>(b));
  return list;
}

game::Bullet At(double x, double y, Weapon kind = Weapon::Nabla) { return {x, y, game::kBulletSpeed, 0.0, kind}; }

TEST(UpdateEnemy, MovesLeftFirstThenHitsStrictlyInsideTwentyPixels) {
  struct Case {
    double bulletX;
    double bulletY;
    bool hit;
  };
  // The enemy starts at (302, 200) and is at (300, 200) when bullets are tested.
  const Case cases[] = {
      {320.0, 200.0, false},  // exactly 20 to the right
      {280.0, 200.0, false},  // exactly 20 to the left
      {312.0, 216.0, false},  // 12-16-20: exactly 20 on a diagonal
      {319.999, 200.0, true}, {312.0, 215.99, true},
      {300.0, 200.0, true},   {321.5, 200.0, false},  // 19.5 from where it started: the move comes first
      {283.0, 200.0, true},                           // 21 from where it started, 17 after the move
  };
  for (const Case& c : cases) {
    // A Nabla takes one off a positive power, so the value doubles as the hit marker: 3 means
    // missed, 2 means hit once.
    game::Enemy enemy{302.0, 200.0, EnemyKind::Power, 3};
    auto bullets = Bullets({At(c.bulletX, c.bulletY)});
    enemy.UpdateEnemy(bullets);
    EXPECT_EQ(enemy.x, 300.0);
    EXPECT_EQ(enemy.value, c.hit ? 2 : 3) << c.bulletX << "," << c.bulletY;
    EXPECT_EQ(bullets.size(), c.hit ? 0u : 1u) << c.bulletX << "," << c.bulletY;
  }
}

// The order shows in the pair on x: Nabla first lowers value 1 to 0, and LimZero then leaves that
// constant alone, while LimZero first settles the enemy as Zero with value 1, which the following
// Nabla cannot change.
TEST(UpdateEnemy, AppliesEveryBulletInReachInListOrder) {
  struct Case {
    const char* name;
    EnemyKind kind;
    std::int32_t value;
    std::vector<Weapon> hits;
    EnemyKind expectedKind;
    std::int32_t expectedValue;
  };
  const Case cases[] = {
      {"two nablas on x^3", EnemyKind::Power, 3, {Weapon::Nabla, Weapon::Nabla}, EnemyKind::Power, 1},
      {"three nablas on x", EnemyKind::Power, 1, {Weapon::Nabla, Weapon::Nabla, Weapon::Nabla}, EnemyKind::Zero, 0},
      {"nabla then lim0 on x", EnemyKind::Power, 1, {Weapon::Nabla, Weapon::LimZero}, EnemyKind::Power, 0},
      {"lim0 then nabla on x", EnemyKind::Power, 1, {Weapon::LimZero, Weapon::Nabla}, EnemyKind::Zero, 1},
      {"oscillating absorbs", EnemyKind::Oscillating, 4, {Weapon::LimZero}, EnemyKind::Oscillating, 4},
      {"exp ignores nabla", EnemyKind::Exp, 2, {Weapon::Nabla}, EnemyKind::Exp, 2},
      {"log to minus infinity", EnemyKind::Log, 2, {Weapon::LimMinusInfinity}, EnemyKind::Destruction, 2},
  };
  for (const Case& c : cases) {
    game::Enemy enemy{102.0, 50.0, c.kind, c.value};
    std::vector<game::Bullet> flying;
    // Bullets land at x = 100, 101, 102 and so on, all well within 20 of the enemy, which stands
    // at 100 after its move.
    for (Weapon w : c.hits) flying.push_back(At(100.0 + static_cast<double>(flying.size()), 50.0, w));
    auto bullets = Bullets(flying);
    enemy.UpdateEnemy(bullets);
    EXPECT_EQ(enemy.kind, c.expectedKind) << c.name;
    EXPECT_EQ(enemy.value, c.expectedValue) << c.name;
    // This holds for the absorbing rows too: a bullet that changes nothing is still used up.
    EXPECT_TRUE(bullets.empty()) << c.name << ": every bullet in reach is consumed";
  }
}

TEST(UpdateEnemy, RemovalKeepsTheRestInOrderAndSkipsNothing) {
  // Two adjacent hits, a miss, then another hit: the pass must not skip the bullet after a removal.
  game::Enemy enemy{102.0, 50.0, EnemyKind::Power, 9};
  // Measured from (100, 50), the distances are 0, 1, 300, about 1.4 and 400, so three Nablas take
  // 9 down to 6.
  auto bullets = Bullets({At(100.0, 50.0), At(101.0, 50.0), At(400.0, 50.0, Weapon::LimZero), At(99.0, 51.0),
                          At(500.0, 50.0, Weapon::LimPlusInfinity)});
  enemy.UpdateEnemy(bullets);
  EXPECT_EQ(enemy.value, 6);
  ASSERT_EQ(bullets.size(), 2u);
  EXPECT_EQ(bullets[0]->x, 400.0);
  EXPECT_EQ(bullets[1]->x, 500.0);
}

}  // namespace
