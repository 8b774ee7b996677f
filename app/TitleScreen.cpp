/*
 * Shows the title menu and either starts play or ends the loop. The cursor is moved first, then Z
 * is tested on a fresh sample, so it takes the entry just drawn as chosen.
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

  platform::SampleKeyboard(world.titleKeys);
  if (game::IsHeld(world.titleKeys, game::kKeyZ)) {
    // Quits without presenting this frame.
    if (world.titleCursor != 0) return FrameEnd::Quit;
    world.screen = Screen::Play;
    platform::SetDefaultFontSize(kRestoreDefaultFontSize);  // play draws exponents at the default 16
    platform::Wait(kMenuWaitMs);
  }
  platform::Present();
  return FrameEnd::Presented;
}

}  // namespace app
