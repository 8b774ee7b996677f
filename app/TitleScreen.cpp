/*
 * Shows the title menu and, on Z, either switches to play or asks the frame loop to end.
 */
#include "app/MenuStyle.h"
#include "app/Screens.h"
#include "platform/Platform.h"

namespace app {

namespace {

constexpr int kRestoreDefaultFontSize = -1;

}  // namespace

FrameEnd TitleScreen(GameWorld& world) {
  platform::SetDefaultFontSize(kTitleFontSize);
  platform::DrawText(120, 100, kTitleHeading, kTextColour);
  DrawMenuEntries(kTitleEntries[0], kTitleEntries[1]);
  SampleAndDrawCursor(world.titleKeys, world.titleCursor);

  const MenuGoes goes = SampleWaitAct(world.titleKeys, {game::kKeyZ}, PauseFirst::No, [&world] {
    // Starting only switches the screen: the world is already fresh, since NewGame runs at
    // start-up and again after each game.
    if (world.titleCursor != 0) return MenuGoes::Quit;
    world.screen = Screen::Play;
    platform::SetDefaultFontSize(kRestoreDefaultFontSize);  // play draws exponents at the default 16
    return MenuGoes::On;
  });
  // Quitting skips Present, so this last frame is never shown.
  if (goes == MenuGoes::Quit) return FrameEnd::Quit;
  platform::Present();
  return FrameEnd::Presented;
}

}  // namespace app
