/*
 * Advances the game by one frame: small helpers work in turn on the caller's enemies, bullets and
 * player, and the result says whether play goes on. The order of the steps is part of the rules,
 * since later steps read what earlier ones left. Nothing is kept here between frames, so the
 * caller also passes in the previous frame's keys.
 */
#include "game/PlayUpdate.h"

#include <memory>

#include "platform/core/Clock.h"
#include "platform/core/Random.h"

namespace game {

namespace {

constexpr int kSpawnChance = 100;  // spawn when a draw from 0 to 100 is 0
constexpr int kSignDraw = 2;       // 1 means positive, so negative is twice as likely
constexpr int kMagnitudeDraw = 9;
constexpr int kKindDraw = 4;
constexpr int kRowDraw = 400;
constexpr double kSpawnX = 700.0;
constexpr double kSpawnTopY = 40.0;

constexpr double kStepLeft = 4.0;
constexpr double kStepRight = 3.0;  // slower to the right than to the left
constexpr double kStepVertical = 4.0;

constexpr std::int32_t kFireIntervalMs = 1000;
constexpr double kBulletFarEdge = 700.0;
constexpr std::int32_t kPointsPerZero = 4;

void Spawn(EnemyList& enemies) {
  if (platform::RandomInt(kSpawnChance) != 0) return;
  auto enemy = std::make_unique<Enemy>();
  const int sign = platform::RandomInt(kSignDraw) == 1 ? 1 : -1;
  // A draw includes its upper limit, so the value lies from -9 to 9, and a magnitude of 0 gives 0
  // under either sign.
  enemy->value = sign * platform::RandomInt(kMagnitudeDraw);
  enemy->kind = static_cast<EnemyKind>(platform::RandomInt(kKindDraw));
  enemy->y = platform::RandomInt(kRowDraw) + kSpawnTopY;
  enemy->x = kSpawnX;
  Append(enemies, std::move(enemy));
}

void MovePlayer(Player& player, const KeyState& keys) {
  if (IsHeld(keys, kKeyLeft)) player.x -= kStepLeft;
  if (IsHeld(keys, kKeyRight)) player.x += kStepRight;
  if (IsHeld(keys, kKeyUp)) player.y -= kStepVertical;
  if (IsHeld(keys, kKeyDown)) player.y += kStepVertical;
}

void Fire(Player& player, BulletList& bullets, const KeyState& keys, std::int32_t now) {
  if (!IsHeld(keys, kKeyZ)) return;
  // Measured modulo 2^31 so that firing goes on after the counter wraps.
  if (platform::ElapsedMs(now, player.lastShotMs) < kFireIntervalMs) return;
  player.lastShotMs = now;
  Append(bullets, std::make_unique<Bullet>(Bullet{player.x, player.y, kBulletSpeed, 0.0, player.weapon}));
}

void ChangeWeapon(Player& player, const KeyState& keys, const KeyState& previousKeys) {
  // Only a fresh press counts: X must be up in the previous sample, so holding it steps one
  // weapon, not one a frame.
  if (IsHeld(keys, kKeyX) && previousKeys[kKeyX] == 0) player.weapon = NextWeapon(player.weapon);
}

// False when an enemy reached Destruction: the game is over at once.
bool RemoveFinishedEnemies(EnemyList& enemies, Player& player) {
  for (std::size_t i = 0; i < enemies.size();) {
    const Enemy& enemy = *enemies[i];
    // The edge is tested before the kind, so a Zero past it costs a hit point and scores nothing,
    // and a Destruction there does not end the game.
    if (enemy.x < 0.0) {
      RemoveAt(enemies, i);
      player.hp -= 1;
    } else if (enemy.kind == EnemyKind::Zero) {
      RemoveAt(enemies, i);
      player.score += kPointsPerZero;
    } else if (enemy.kind == EnemyKind::Destruction) {
      return false;
    } else {
      ++i;
    }
  }
  return true;
}

void PruneBullets(BulletList& bullets) {
  for (std::size_t i = 0; i < bullets.size();) {
    if (bullets[i]->x > kBulletFarEdge) {
      RemoveAt(bullets, i);
    } else {
      ++i;
    }
  }
}

}  // namespace

PlayResult PlayUpdate(EnemyList& enemies, BulletList& bullets, Player& player, const KeyState& keys,
                      const KeyState& previousKeys) {
  Spawn(enemies);
  const std::int32_t now = platform::MillisecondCount();
  MovePlayer(player, keys);
  Fire(player, bullets, keys, now);
  ChangeWeapon(player, keys, previousKeys);
  // Hits come before the bullets move, so a shot fired this frame is first tested at the player's
  // own position.
  for (std::size_t i = 0; i < enemies.size(); ++i) enemies[i]->UpdateEnemy(bullets);
  for (auto& bullet : bullets) {
    bullet->x += bullet->vx;
    bullet->y += bullet->vy;
  }
  if (!RemoveFinishedEnemies(enemies, player)) return kPlayDestroyed;
  PruneBullets(bullets);
  return player.hp > 0 ? kPlayGoesOn : OutOfHitPoints(player.score);
}

}  // namespace game
