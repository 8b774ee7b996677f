/*
 * Runs one step of play a frame and, when the game ends, chooses the next screen.
 */
#include "app/Game.h"
#include "app/PlayStep.h"
#include "app/Screens.h"
#include "game/PlayUpdate.h"
#include "platform/Platform.h"

namespace app {

namespace {

constexpr std::int32_t kPassResult = 160;  // a final score of 60

// Negative means destroyed; 159 fails and 160 passes.
Screen ScreenAfter(std::int32_t result) {
  if (result < 0) return Screen::Destroyed;
  return result < kPassResult ? Screen::Fail : Screen::Pass;
}

}  // namespace

FrameEnd PlayScreen(GameWorld& world) {
  const std::int32_t result = PlayStep(world);
  if (result != game::kPlayGoesOn) {
    world.lastResult = result;
    world.screen = ScreenAfter(result);
    // Comes after lastResult is stored, since it resets the player and his score.
    NewGame(world);
  }
  platform::Present();
  return FrameEnd::Presented;
}

}  // namespace app
