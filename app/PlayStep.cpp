/*
 * Advances the game by one update and draws the world as it then stands, from the background
 * forwards. PlayStep joins the two steps, while DrawPlayScreen changes nothing in the world and
 * can be called alone to draw it again. Both rely on picture handles and a score font already
 * loaded into the world. Presenting the frame is left to the caller.
 */
#include "app/PlayStep.h"

#include "game/PlayUpdate.h"
#include "platform/Platform.h"

namespace app {

namespace {

constexpr platform::Colour kBlack = platform::MakeColour(0, 0, 0);
constexpr bool kTransparent = true;

constexpr int kBarLeft = 20;
constexpr int kBarTop = 20;
constexpr int kBarBottom = 50;
// The frame spans 20 to 420, room for 10 hit points: with 7 left the fill ends at 20 + 40 * 7 =
// 300.
constexpr int kBarPixelsPerHp = 40;
constexpr int kBarFrameRight = 420;
constexpr int kWeaponX = 100;
constexpr int kWeaponY = 440;
constexpr int kScoreX = 500;
constexpr int kScoreY = 30;
constexpr double kExponentOffset = 10.0;  // the larger exponent sits beside the x^-1 picture

int Truncate(double value) { return static_cast<int>(value); }

// The index must lie within the set, as operator[] does not check it; kNoImage would turn into a
// huge unsigned value. DrawEnemy therefore tests for it before coming here.
int Handle(const GameWorld& world, int index) { return world.images[static_cast<std::size_t>(index)]; }

void DrawEnemy(const GameWorld& world, const game::Enemy& enemy) {
  const int index = EnemyImageIndex(enemy);
  if (index == kNoImage) return;
  platform::DrawCentredImage(Truncate(enemy.x), Truncate(enemy.y), Handle(world, index), kTransparent);
  // x^-1 needs no number, as its picture already shows it. For x^-3 a "3" is written 10 pixels
  // right of and below the centre, in the default font size.
  if (enemy.kind == game::EnemyKind::Power && enemy.value < -1) {
    platform::DrawFormattedText(Truncate(enemy.x + kExponentOffset), Truncate(enemy.y + kExponentOffset), kBlack, "%d",
                                -enemy.value);
  }
}

}  // namespace

void DrawPlayScreen(const GameWorld& world) {
  const game::Player& player = world.player;
  platform::DrawImage(0, 0, Handle(world, BackgroundImageIndex(world.background)), kTransparent);
  // The fill goes first so that the frame, drawn next over the same top left corner, lies on top
  // of it.
  platform::DrawStretchedImage(kBarLeft, kBarTop, kBarLeft + kBarPixelsPerHp * player.hp, kBarBottom,
                               Handle(world, kBarFillImage), kTransparent);
  platform::DrawStretchedImage(kBarLeft, kBarTop, kBarFrameRight, kBarBottom, Handle(world, kBarFrameImage),
                               kTransparent);
  platform::DrawCentredImage(Truncate(player.x), Truncate(player.y), Handle(world, kPlayerImage), kTransparent);
  platform::DrawCentredImage(kWeaponX, kWeaponY, Handle(world, WeaponImageIndex(player.weapon)), kTransparent);
  platform::DrawFormattedTextWithFont(kScoreX, kScoreY, kBlack, world.scoreFont, "成績:%d点", player.score);
  for (const auto& enemy : world.enemies) DrawEnemy(world, *enemy);
  for (const auto& bullet : world.bullets) {
    platform::DrawCentredImage(Truncate(bullet->x), Truncate(bullet->y), Handle(world, WeaponImageIndex(bullet->kind)),
                               kTransparent);
  }
}

game::PlayResult PlayStep(GameWorld& world) {
  const game::PlayResult result =
      game::PlayUpdate(world.enemies, world.bullets, world.player, world.keys, world.previousKeys);
  if (result == game::kPlayDestroyed) return result;  // nothing drawn: the cleared frame is shown
  // A game that has just ended in a pass or a fail is still drawn once more here, before
  // PlayScreen's new screen takes over.
  DrawPlayScreen(world);
  return result;
}

}  // namespace app
