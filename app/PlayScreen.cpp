#include "app/PlayStep.h"
#include "app/Screens.h"
#include "game/PlayUpdate.h"
#include "platform/Platform.h"

namespace app {

namespace {

constexpr std::int32_t kPassResult = 160;  // a final score of 60

Screen ScreenAfter(std::int32_t result) {
  if (result < 0) return Screen::Destroyed;
  return result < kPassResult ? Screen::Fail : Screen::Pass;
}

}  // namespace

void ResetWorldForNextGame(GameWorld& world) {
  game::Empty(world.enemies);
  game::Empty(world.bullets);
  game::ResetPlayer(world.player, platform::MillisecondCount());
  world.background = platform::RandomInt(1);
}

FrameEnd PlayScreen(GameWorld& world) {
  const std::int32_t result = PlayStep(world);
  if (result != game::kPlayGoesOn) {
    world.lastResult = result;
    world.screen = ScreenAfter(result);
    ResetWorldForNextGame(world);
  }
  platform::Present();
  return FrameEnd::Presented;
}

}  // namespace app
