/*
 * Draws the two entries and the cursor disc that the title and fail menus share, and moves that
 * cursor.
 */
#include "app/MenuStyle.h"

#include "platform/Platform.h"

namespace app {

namespace {

constexpr int kEntryFontSize = 32;
constexpr int kEntryX = 250;
constexpr int kFirstEntryY = 300;
constexpr int kSecondEntryY = 350;
constexpr int kCursorX = 220;
// Each disc centre is 20 below its entry's y (300 to 320, 350 to 370), so an entry and its disc
// must move together.
constexpr int kCursorFirstY = 320;
constexpr int kCursorSecondY = 370;
constexpr int kCursorRadius = 15;

}  // namespace

void DrawMenuEntries(std::string_view first, std::string_view second) {
  platform::SetDefaultFontSize(kEntryFontSize);
  platform::DrawText(kEntryX, kFirstEntryY, first, kTextColour);
  platform::DrawText(kEntryX, kSecondEntryY, second, kTextColour);
}

void SampleAndDrawCursor(game::KeyState& keys, int& cursor) {
  // Up and Down share one call, so holding both flips the cursor once, not twice.
  SampleWaitAct(keys, {game::kKeyUp, game::kKeyDown}, PauseFirst::Yes, [&cursor] {
    cursor = cursor == 0 ? 1 : 0;
    return MenuGoes::On;
  });
  platform::DrawCircle(kCursorX, cursor == 0 ? kCursorFirstY : kCursorSecondY, kCursorRadius, kCursorColour, true);
}

}  // namespace app
