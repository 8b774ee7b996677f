#include "app/Game.h"

#include "app/GameWorld.h"
#include "app/Screens.h"
#include "platform/Platform.h"

namespace app {

namespace {

constexpr int kScoreFontSize = 30;
constexpr int kScoreFontThickness = 3;

FrameEnd RunScreen(GameWorld& world) {
  switch (world.screen) {
    case Screen::Title:
      return TitleScreen(world);
    case Screen::Play:
      return PlayScreen(world);
    case Screen::Pass:
      return PassScreen(world);
    case Screen::Fail:
      return FailScreen(world);
    case Screen::Destroyed:
      return DestroyedScreen(world);
  }
  platform::Present();  // no handler: an empty frame
  return FrameEnd::Presented;
}

}  // namespace

int StartUp(GameWorld& world, const std::function<int()>& startPlatform) {
  platform::SetWindowCaption("テペリノ");
  platform::SetLogFile(false);
  platform::SetWindowed(true);
  platform::SetBackgroundColour(255, 255, 255);
  world.keys.fill(0);  // so that the first frame's previous keys are all zero
  if (startPlatform() == -1) return -1;

  world.scoreFont = platform::CreateFont(kScoreFontSize, kScoreFontThickness);
  LoadImageSet(world.images);
  world.background = platform::RandomInt(1);  // the generator's first draw
  game::ResetPlayer(world.player, platform::MillisecondCount());
  game::Empty(world.enemies);
  game::Empty(world.bullets);
  world.screen = Screen::Title;
  return 0;
}

bool RunFrame(GameWorld& world) {
  world.previousKeys = world.keys;
  platform::SampleKeyboard(world.keys);
  if (game::IsHeld(world.keys, game::kKeyEscape)) return false;
  if (platform::ProcessMessages() == -1) return false;
  platform::SelectBackBuffer();
  platform::Clear();
  return RunScreen(world) == FrameEnd::Presented;
}

void ShutDown(GameWorld& world) {
  platform::Stop();
  game::Empty(world.enemies);
  game::Empty(world.bullets);
}

int RunGame(const std::function<int()>& startPlatform) {
  GameWorld world;
  if (StartUp(world, startPlatform) == -1) return -1;
  while (RunFrame(world)) {
  }
  ShutDown(world);
  return 0;
}

}  // namespace app
