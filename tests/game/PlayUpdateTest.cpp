/*
 * Drives PlayUpdate one frame at a time with a scripted clock and random source, and checks
 * spawning, movement, hits, scoring, firing, weapon changes and the result of the frame. The
 * fixture holds the lists, the player and two key states; a test sets these up directly, calls
 * Step and reads them back. Unless a test queues draws or sets its own source, nothing spawns, so
 * it sees just the enemies it added. Enemies move 2 to the left per frame and bullets 10 to the
 * right, and the starting positions are chosen from that.
 */
#include "game/PlayUpdate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/game/ScriptedPlatform.h"

namespace {

using game::EnemyKind;
using game::Weapon;

class PlayUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override { game::ResetPlayer(player, 0); }

  // Copies keys into previousKeys only after the update, so a key held over two calls counts as
  // newly pressed in the first one alone.
  game::PlayResult Step() {
    const game::PlayResult result = game::PlayUpdate(enemies, bullets, player, keys, previousKeys);
    previousKeys = keys;
    return result;
  }
  // Replaces the whole key state: a key not listed is up. previousKeys stays as the last Step left
  // it, which is what gives the next Step an edge to see.
  void Hold(std::initializer_list<game::KeyCode> held) {
    keys.fill(0);
    for (auto key : held) keys[key] = 1;
  }
  game::Enemy& AddEnemy(double x, double y, EnemyKind kind, std::int32_t value = 0) {
    game::Append(enemies, std::make_unique<game::Enemy>(game::Enemy{x, y, kind, value}));
    return *enemies.back();
  }
  void AddBullet(double x, double y, Weapon kind) {
    game::Append(bullets, std::make_unique<game::Bullet>(game::Bullet{x, y, game::kBulletSpeed, 0.0, kind}));
  }

  testing_support::ScriptedPlatform platform;
  game::EnemyList enemies;
  game::BulletList bullets;
  game::Player player;
  game::KeyState keys{};
  game::KeyState previousKeys{};
};

// A sign draw of 1 keeps the magnitude and 0 or 2 negates it: draw 2 with magnitude 9 gives -9,
// also for a Cos. The row is added to 40, so row 123 puts the enemy at y 163.
TEST_F(PlayUpdateTest, SpawnDrawsSignMagnitudeKindRowInThatOrder) {
  struct Case {
    int signDraw;
    int magnitude;
    EnemyKind kind;
    int row;
    std::int32_t expectedValue;
  };
  const Case cases[] = {
      {1, 7, EnemyKind::Power, 123, 7},
      {0, 7, EnemyKind::Power, 0, -7},
      {2, 9, EnemyKind::Cos, 400, -9},
      {1, 0, EnemyKind::Log, 55, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("sign draw " + std::to_string(c.signDraw) + ", magnitude " + std::to_string(c.magnitude) + ", kind " +
                 std::to_string(static_cast<int>(c.kind)) + ", row " + std::to_string(c.row));
    game::Empty(enemies);
    platform.QueueSpawn(c.signDraw, c.magnitude, c.kind, c.row);
    EXPECT_EQ(Step(), game::kPlayGoesOn);
    EXPECT_TRUE(platform.Exhausted());
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(enemies[0]->x, 698.0);  // spawned at 700, moved on the same frame
    EXPECT_EQ(enemies[0]->y, c.row + 40.0);
    EXPECT_EQ(enemies[0]->kind, c.kind);
    EXPECT_EQ(enemies[0]->value, c.expectedValue);
  }
}

TEST_F(PlayUpdateTest, NoSpawnUnlessTheFirstDrawIsZero) {
  platform.QueueDraw(1, 100);
  Step();
  EXPECT_TRUE(enemies.empty());
  EXPECT_TRUE(platform.Exhausted()) << "no further draws without a spawn";
}

TEST_F(PlayUpdateTest, ASourceOfZerosSpawnsTheConstantOneAtTheTopEveryFrame) {
  // Replaces the scripted source. Zero draws mean spawn, negate, magnitude 0, kind Power and row
  // 0; negating 0 leaves 0.
  platform::SetRandomSource([] { return 0u; });
  for (int i = 0; i < 3; ++i) Step();
  ASSERT_EQ(enemies.size(), 3u);
  for (const auto& enemy : enemies) {
    EXPECT_EQ(enemy->kind, EnemyKind::Power);
    EXPECT_EQ(enemy->value, 0);
    EXPECT_EQ(enemy->y, 40.0);
  }
  // New enemies go to the back: the oldest has moved three times, 700 - 3 * 2, and the newest
  // once.
  EXPECT_EQ(enemies[0]->x, 694.0);
  EXPECT_EQ(enemies[2]->x, 698.0);
}

TEST_F(PlayUpdateTest, AnEnemyLeavesOnItsThreeHundredFiftyFirstFrame) {
  platform.QueueSpawn(1, 1, EnemyKind::Sin, 10);
  for (int frame = 1; frame <= 350; ++frame) {
    Step();
    ASSERT_EQ(enemies.size(), 1u) << "frame " << frame;
  }
  // 700 - 350 * 2 is exactly 0, which still counts as on the field; the next move to -2 removes
  // the enemy and takes a hit point.
  EXPECT_EQ(enemies[0]->x, 0.0);
  EXPECT_EQ(player.hp, 10);
  EXPECT_EQ(Step(), game::kPlayGoesOn);
  EXPECT_TRUE(enemies.empty());
  EXPECT_EQ(player.hp, 9);
}

TEST_F(PlayUpdateTest, ResultCodes) {
  struct Case {
    std::int32_t hp;
    std::int32_t score;
    double enemyX;
    game::PlayResult expected;
  };
  const Case cases[] = {
      {1, 56, 1.0, game::OutOfHitPoints(56)},  // the last hit point: fail territory
      {1, 60, 1.0, game::OutOfHitPoints(60)},  // the pass mark
      {1, 0, 1.0, game::OutOfHitPoints(0)},   {2, 60, 1.0, game::kPlayGoesOn},
      {1, 60, 2.0, game::kPlayGoesOn},  // reaches exactly 0.0: still on the field
  };
  // An enemy at 1.0 moves to -1.0 and costs a hit point. Only a drop from 1 to 0 ends the game
  // here, and the result then carries the score.
  for (const Case& c : cases) {
    game::Empty(enemies);
    player.hp = c.hp;
    player.score = c.score;
    AddEnemy(c.enemyX, 100.0, EnemyKind::Exp);
    EXPECT_EQ(Step(), c.expected) << "hp " << c.hp << " score " << c.score << " x " << c.enemyX;
    EXPECT_EQ(player.hp, c.enemyX < 2.0 ? c.hp - 1 : c.hp);
  }
}

// The simulator's trace and the replays recorded from it print a result as one number.
TEST(PlayResultTest, TheTracePrintsEachResultAsItAlwaysHas) {
  // A lost game prints as 100 plus its score, so a score of 0 stays apart from the 0 of a running
  // game.
  EXPECT_EQ(game::TraceCode(game::kPlayGoesOn), 0);
  EXPECT_EQ(game::TraceCode(game::kPlayDestroyed), -1000);
  EXPECT_EQ(game::TraceCode(game::OutOfHitPoints(0)), 100);
  EXPECT_EQ(game::TraceCode(game::OutOfHitPoints(60)), 160);
}

TEST_F(PlayUpdateTest, ZerosScoreFourUnlessTheyAreAlreadyOffTheField) {
  AddEnemy(300.0, 300.0, EnemyKind::Power, 0);
  // The bullet waits where the enemy stands after its move of 2.
  AddBullet(298.0, 300.0, Weapon::Nabla);
  AddEnemy(1.0, 200.0, EnemyKind::Power, 0);  // becomes Zero at x = -1: costs a hit point instead
  AddBullet(-1.0, 200.0, Weapon::Nabla);
  EXPECT_EQ(Step(), game::kPlayGoesOn);
  EXPECT_TRUE(enemies.empty());
  EXPECT_EQ(player.score, 4);
  EXPECT_EQ(player.hp, 9);
}

TEST_F(PlayUpdateTest, DestructionEndsAtOnceAfterEarlierRemovalsAndBeforePruning) {
  AddEnemy(500.0, 300.0, EnemyKind::Power, 0);
  AddBullet(498.0, 300.0, Weapon::Nabla);  // a Zero earlier in the list: counted
  AddEnemy(1.0, 100.0, EnemyKind::Exp);    // leaves the field: counted
  AddEnemy(400.0, 200.0, EnemyKind::Log);
  AddBullet(398.0, 200.0, Weapon::LimMinusInfinity);
  AddEnemy(1.0, 150.0, EnemyKind::Sin);      // after the Destruction: untouched
  AddBullet(695.0, 400.0, Weapon::LimZero);  // would be pruned at 705
  // All enemies move before the list is walked: the Sin reaches -1 but keeps its place and costs
  // nothing, since the walk stops at the Destruction. Only the Exp takes a hit point.
  EXPECT_EQ(Step(), game::kPlayDestroyed);
  EXPECT_EQ(player.score, 4);
  EXPECT_EQ(player.hp, 9);
  ASSERT_EQ(enemies.size(), 2u);
  EXPECT_EQ(enemies[0]->kind, EnemyKind::Destruction);
  EXPECT_EQ(enemies[1]->x, -1.0);
  ASSERT_EQ(bullets.size(), 1u);
  EXPECT_EQ(bullets[0]->x, 705.0);
}

TEST_F(PlayUpdateTest, ADestructionAlreadyOffTheFieldOnlyCostsAHitPoint) {
  AddEnemy(1.0, 100.0, EnemyKind::Log);
  AddBullet(-1.0, 100.0, Weapon::LimMinusInfinity);
  // The check for leaving the field comes before the one for Destruction, so -1 wins.
  EXPECT_EQ(Step(), game::kPlayGoesOn);
  EXPECT_TRUE(enemies.empty());
  EXPECT_EQ(player.hp, 9);
}

TEST_F(PlayUpdateTest, ArrowKeysMoveUnclampedAndRightIsSlower) {
  struct Case {
    std::initializer_list<game::KeyCode> held;
    double dx;
    double dy;
  };
  const Case cases[] = {
      {{game::kKeyLeft}, -4.0, 0.0},
      {{game::kKeyRight}, 3.0, 0.0},
      {{game::kKeyUp}, 0.0, -4.0},
      {{game::kKeyDown}, 0.0, 4.0},
      {{game::kKeyLeft, game::kKeyRight}, -1.0, 0.0},
      {{game::kKeyUp, game::kKeyDown}, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    game::ResetPlayer(player, 0);
    Hold(c.held);
    // Opposite keys add up: left and right together give -4 + 3 = -1 a frame, ending at 70.
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_EQ(player.x, 100.0 + 30 * c.dx);
    EXPECT_EQ(player.y, 100.0 + 30 * c.dy);
  }
  game::ResetPlayer(player, 0);
  Hold({game::kKeyUp});
  for (int i = 0; i < 40; ++i) Step();
  EXPECT_EQ(player.y, -60.0) << "no clamp at the top edge";
}

TEST_F(PlayUpdateTest, HoldingZFiresOnceASecondAcrossTheCounterWrap) {
  struct Case {
    std::int32_t resetMs;
    std::int32_t nowMs;
    bool fires;
  };
  // The counter runs from 0 to this value and then starts again at 0. From kTop - 499 it takes 500
  // ms to reach 0, so a reading of 499 means 999 ms and 500 means 1000.
  constexpr std::int32_t kTop = 0x7fffffff;
  const Case cases[] = {
      {0, 999, false},         {0, 1000, true}, {kTop - 499, 499, false},  // 999 ms across the wrap
      {kTop - 499, 500, true},                                             // 1000 ms across the wrap
      {kTop, 1000, true},
  };
  for (const Case& c : cases) {
    game::Empty(bullets);
    game::ResetPlayer(player, c.resetMs);
    platform.nowMs = c.nowMs;
    // Z stays held from case to case, so firing depends on the time since the last shot and needs
    // no new press.
    Hold({game::kKeyZ});
    Step();
    EXPECT_EQ(bullets.size(), c.fires ? 1u : 0u) << c.resetMs << " -> " << c.nowMs;
    EXPECT_EQ(player.lastShotMs, c.fires ? c.nowMs : c.resetMs);
  }

  game::Empty(bullets);
  game::ResetPlayer(player, 0);
  int shots = 0;
  // Each shot restarts the wait from its own frame, so with 16 ms frames the shots fall at 1000,
  // 2008 and 3016, and the next would need 4016.
  for (std::int32_t ms = 1000; ms <= 4000; ms += 16) {
    platform.nowMs = ms;
    const std::size_t before = bullets.size();
    Step();
    shots += bullets.size() > before ? 1 : 0;
  }
  EXPECT_EQ(shots, 3) << "at 1000, at the first frame past 2000 and past 3000";
}

TEST_F(PlayUpdateTest, ABulletStartsAtThePlayerAndMovesTenPerFrame) {
  platform.nowMs = 1000;
  Hold({game::kKeyZ});
  Step();
  ASSERT_EQ(bullets.size(), 1u);
  EXPECT_EQ(bullets[0]->x, 110.0);
  EXPECT_EQ(bullets[0]->y, 100.0);
  EXPECT_EQ(bullets[0]->kind, Weapon::Nabla);
}

TEST_F(PlayUpdateTest, BulletsPastSevenHundredArePrunedOnTheFrameTheyCross) {
  struct Case {
    double playerX;
    bool survives;
  };
  // 690 + 10 is exactly 700 and stays; 700.5 goes on the very frame it was fired.
  const Case cases[] = {{690.0, true}, {690.5, false}};
  for (const Case& c : cases) {
    game::Empty(bullets);
    game::ResetPlayer(player, 0);
    player.x = c.playerX;
    platform.nowMs = 1000;
    Hold({game::kKeyZ});
    Step();
    EXPECT_EQ(bullets.size(), c.survives ? 1u : 0u) << c.playerX;
  }
}

TEST_F(PlayUpdateTest, XChangesTheWeaponOnlyOnItsPressingEdge) {
  struct Frame {
    bool xHeld;
    Weapon expected;
  };
  // Four presses go through all the weapons and back to Nabla; a held frame or a release changes
  // nothing.
  const Frame frames[] = {
      {true, Weapon::LimZero},           {true, Weapon::LimZero},
      {false, Weapon::LimZero},          {true, Weapon::LimPlusInfinity},
      {false, Weapon::LimPlusInfinity},  {true, Weapon::LimMinusInfinity},
      {false, Weapon::LimMinusInfinity}, {true, Weapon::Nabla},
  };
  int frame = 0;
  for (const Frame& f : frames) {
    SCOPED_TRACE("frame " + std::to_string(frame++) + (f.xHeld ? ", X held" : ", X up"));
    keys.fill(0);
    if (f.xHeld) keys[game::kKeyX] = 1;
    Step();
    EXPECT_EQ(player.weapon, f.expected);
  }
}

TEST_F(PlayUpdateTest, AKeyEntryOtherThanOneIsNotHeld) {
  keys[game::kKeyX] = 2;
  keys[game::kKeyLeft] = 255;
  Step();
  EXPECT_EQ(player.weapon, Weapon::Nabla);
  EXPECT_EQ(player.x, 100.0);
}

TEST_F(PlayUpdateTest, ChangingWeaponWhileBulletsFlyOnlyChangesTheNextBullet) {
  platform.nowMs = 1000;
  Hold({game::kKeyZ});
  Step();
  Hold({game::kKeyX});
  // Z is up here, and the clock has not moved, so this frame changes the weapon without firing.
  Step();
  platform.nowMs = 2000;
  Hold({game::kKeyZ});
  Step();
  ASSERT_EQ(bullets.size(), 2u);
  EXPECT_EQ(bullets[0]->kind, Weapon::Nabla);
  EXPECT_EQ(bullets[1]->kind, Weapon::LimZero);
}

}  // namespace
