/*
 * Runs one frame of play and, once the game has ended, picks the screen that follows and readies
 * the next game.
 */
#include "app/Game.h"
#include "app/PlayStep.h"
#include "app/Screens.h"
#include "game/PlayUpdate.h"
#include "platform/Platform.h"

namespace app {

namespace {

constexpr std::int32_t kPassScore = 60;

Screen ScreenAfter(const game::PlayResult& result) {
  if (result.end == game::PlayResult::End::Destroyed) return Screen::Destroyed;
  // A score of 59 fails and 60 passes.
  return result.score < kPassScore ? Screen::Fail : Screen::Pass;
}

}  // namespace

FrameEnd PlayScreen(GameWorld& world) {
  const game::PlayResult result = PlayStep(world);
  if (result != game::kPlayGoesOn) {
    // Kept before NewGame resets the player, since the pass and fail screens read the score from
    // here.
    world.lastResult = result;
    world.screen = ScreenAfter(result);
    NewGame(world);
  }
  platform::Present();
  return FrameEnd::Presented;
}

}  // namespace app
