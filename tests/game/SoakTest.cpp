/*
 * Plays a million frames with random keys and, after each one, checks limits that hold whatever
 * the keys and draws are. Fixed seeds make the run repeatable. When a result ends a game, the
 * lists, player and counters start afresh while clock and generator run on.
 */
#include <gtest/gtest.h>

#include <random>

#include "game/PlayUpdate.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "tests/platform/core/SourceOverride.h"

namespace {

// A million frames of random keys through the real generator, restarting games as the play screen does.
TEST(PlaySoak, AMillionFramesOfRandomKeysKeepTheRules) {
  constexpr int kFrames = 1'000'000;
  constexpr std::size_t kMaxEnemies = 352;  // one spawn a frame, each gone within 351 frames
  std::int32_t now = 0x7fffffff - 100'000;  // the counter wraps early in the run
  const testing_support::ClockOverride clock([&now] { return now; });
  platform::SeedRandom(20261215u);

  std::mt19937 keySource(7u);
  const game::KeyCode playKeys[] = {game::kKeyZ,    game::kKeyX,    game::kKeyUp,
                                    game::kKeyDown, game::kKeyLeft, game::kKeyRight};
  game::EnemyList enemies;
  game::BulletList bullets;
  game::Player player;
  game::ResetPlayer(player, now);
  game::KeyState keys{};
  game::KeyState previousKeys{};
  int games = 0;
  int framesThisGame = 0;
  std::int32_t hpBefore = player.hp;

  for (int frame = 0; frame < kFrames; ++frame) {
    // Taken before the new keys are drawn, so PlayUpdate sees last frame's state beside this
    // one's.
    previousKeys = keys;
    keys.fill(0);
    for (auto key : playKeys) keys[key] = (keySource() % 3 == 0) ? 1 : 0;
    const std::uint32_t step = 16u + keySource() % 2u;
    // Adding as unsigned avoids signed overflow, and the mask brings the sum back to the counter's
    // range.
    now = static_cast<std::int32_t>((static_cast<std::uint32_t>(now) + step) & platform::kCounterMask);

    const game::PlayResult result = game::PlayUpdate(enemies, bullets, player, keys, previousKeys);
    ++framesThisGame;
    ASSERT_EQ(player.score % 4, 0) << "frame " << frame;
    ASSERT_LE(player.hp, hpBefore) << "frame " << frame;
    ASSERT_GE(player.hp, hpBefore - 1) << "frame " << frame;
    ASSERT_LE(enemies.size(), kMaxEnemies) << "frame " << frame;
    // Shots are at least 1000 ms apart and a frame lasts 16 or 17 ms, so a game fires about once
    // in 60 frames; the 2 covers the first shot and rounding.
    ASSERT_LE(bullets.size(), static_cast<std::size_t>(framesThisGame / 60 + 2)) << "frame " << frame;
    hpBefore = player.hp;
    if (result == game::kPlayGoesOn) continue;

    if (result != game::kPlayDestroyed) {
      ASSERT_EQ(player.hp, 0);
      ASSERT_EQ(result, game::OutOfHitPoints(player.score));
    }
    ++games;
    game::Empty(enemies);
    game::Empty(bullets);
    game::ResetPlayer(player, now);
    static_cast<void>(platform::RandomInt(1));  // the next background
    // Without this the refill would trip the check that hit points never rise.
    hpBefore = player.hp;
    framesThisGame = 0;
  }
  EXPECT_GT(games, 0) << "the run should see whole games end";
}

}  // namespace
