// A whole scripted visit, offscreen: title, a game that ends in a fail, a retake to the title, and quit
// with the second entry. Exit 0 when it ran that way; run under valgrind to check for leaks.
#include <cstdio>

#include "app/Game.h"
#include "platform/Platform.h"
#include "tests/app/OffscreenDriver.h"

int main() {
  platform::SetRandomSource([] { return 0u; });  // a constant 1 spawns every frame: the game ends soon
  testing_support::OffscreenDriver driver;
  app::GameWorld world;
  if (app::StartUp(world, [&driver] { return driver.Start(); }) != 0) return 1;

  bool sawPlay = false;
  bool sawFail = false;
  bool backOnTitle = false;
  int frame = 0;
  for (;; ++frame) {
    game::KeyState keys{};
    if (world.screen == app::Screen::Title) {
      if (!sawPlay) keys[game::kKeyZ] = 1;
      if (backOnTitle && world.titleCursor == 0) keys[game::kKeyDown] = 1;
      if (backOnTitle && world.titleCursor == 1) keys[game::kKeyZ] = 1;
    }
    if (world.screen == app::Screen::Play) {
      sawPlay = true;
      keys[game::kKeyZ] = 1;
    }
    if (world.screen == app::Screen::Fail) {
      sawFail = true;
      backOnTitle = true;
      keys[game::kKeyZ] = 1;  // retake
    }
    driver.keysForFrame = [keys](int, game::KeyState& held) { held = keys; };
    if (!app::RunFrame(world) || frame > 5000) break;
  }
  app::ShutDown(world);
  platform::SetRandomSource({});
  std::printf("%d frames, play %d, fail %d, quit from the title %d\n", frame, sawPlay, sawFail,
              world.screen == app::Screen::Title);
  return sawPlay && sawFail && world.screen == app::Screen::Title && frame <= 5000 ? 0 : 1;
}
