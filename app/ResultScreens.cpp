// The screens after a game: the credit earned, the credit lost (retake or quit), the world destroyed.
#include "app/MenuStyle.h"
#include "app/Screens.h"
#include "game/PlayUpdate.h"
#include "platform/Platform.h"

namespace app {

namespace {

constexpr int kHeadingX = 200;
constexpr int kHeadingY = 100;
constexpr int kScoreFontSize = 48;

}  // namespace

// Z changes the screen only after this frame is drawn, so the grade is presented once more and the
// title comes with the next frame.
FrameEnd PassScreen(GameWorld& world) {
  platform::SetDefaultFontSize(kTitleFontSize);
  platform::DrawText(kHeadingX, kHeadingY, kPassHeading, kTextColour);
  platform::SetDefaultFontSize(kScoreFontSize);
  platform::DrawFormattedText(200, 200, kTextColour, "score : %d", world.lastResult.score);

  SampleWaitAct(world.passKeys, {game::kKeyZ}, PauseFirst::Yes, [&world] {
    world.screen = Screen::Title;
    return MenuGoes::On;
  });
  platform::Present();
  return FrameEnd::Presented;
}

FrameEnd FailScreen(GameWorld& world) {
  platform::SetDefaultFontSize(kTitleFontSize);
  platform::DrawText(kHeadingX, kHeadingY, kFailHeading, kTextColour);
  DrawMenuEntries(kFailEntries[0], kFailEntries[1]);
  // The cursor and Z are sampled separately, each with its own 70 ms pause: an idle frame waits
  // 140 ms, and one where both an arrow and Z act waits 280 ms.
  SampleAndDrawCursor(world.failKeys, world.failCursor);

  const MenuGoes goes = SampleWaitAct(world.failKeys, {game::kKeyZ}, PauseFirst::Yes, [&world] {
    if (world.failCursor != 0) return MenuGoes::Quit;
    world.screen = Screen::Title;  // a retake starts again from the title
    return MenuGoes::On;
  });
  // Leaves before Present, so the frame just drawn is not shown when the player quits.
  if (goes == MenuGoes::Quit) return FrameEnd::Quit;
  platform::Present();
  return FrameEnd::Presented;
}

// Reads no keys and leaves world.screen alone, so nothing in this handler leads on to another
// screen.
FrameEnd DestroyedScreen(GameWorld& world) {
  platform::DrawImage(0, 0, world.images[kDestroyedImage], true);
  platform::Present();
  return FrameEnd::Presented;
}

}  // namespace app
