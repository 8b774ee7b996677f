/*
 * Runs the game from platform start to stop. RunGame holds one GameWorld, which start-up fills,
 * each frame changes and shutdown empties. A frame samples the keys, clears the back buffer and
 * hands over to the handler for world.screen, which draws and presents. Handlers move between
 * screens by writing world.screen, which the next frame reads.
 */
#include "app/Game.h"

#include "app/GameWorld.h"
#include "app/ScreenWords.h"
#include "app/Screens.h"
#include "platform/Platform.h"

namespace app {

namespace {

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

void SetUpPlatform() {
  platform::SetWindowCaption("テペリノ");
  platform::SetLogFile(false);
  platform::SetWindowed(true);
  platform::SetBackgroundColour(255, 255, 255);
}

void LoadResources(GameWorld& world) {
  world.scoreFont = platform::CreateFont(kPlayScoreFontSize, kPlayScoreFontThickness);
  LoadImageSet(world.images);
}

// Leaves screen, lastResult, the keys and the menu cursors alone, so PlayScreen can call it once
// the result is recorded.
void NewGame(GameWorld& world) {
  game::Empty(world.enemies);
  game::Empty(world.bullets);
  game::ResetPlayer(world.player, platform::MillisecondCount());
  world.background = platform::RandomInt(1);  // at start-up, the generator's first draw
}

int StartUp(GameWorld& world, const std::function<int()>& startPlatform) {
  SetUpPlatform();
  world.keys.fill(0);  // so that the first frame's previous keys are all zero
  // Fonts and pictures wait for a started platform; on failure RunGame returns at once, without
  // ShutDown.
  if (startPlatform() == -1) return -1;
  LoadResources(world);
  NewGame(world);
  world.screen = Screen::Title;
  return 0;
}

bool RunFrame(GameWorld& world) {
  // Copied before sampling; afterwards both tables would hold the same frame's keys.
  world.previousKeys = world.keys;
  platform::SampleKeyboard(world.keys);
  if (game::IsHeld(world.keys, game::kKeyEscape)) return false;
  if (platform::ProcessMessages() == -1) return false;
  platform::SelectBackBuffer();
  platform::Clear();
  if (RunScreen(world) != FrameEnd::Presented) return false;
  // The handler may just have changed world.screen; the words are then already those of the new
  // screen.
  platform::DescribeScreen(ScreenWords(world));
  return true;
}

void ShutDown(GameWorld& world) {
  platform::DescribeScreen(EndWords(world));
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
