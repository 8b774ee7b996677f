#include "app/MenuStyle.h"

#include "platform/Platform.h"

namespace app {

namespace {

constexpr int kCursorX = 220;
constexpr int kCursorFirstY = 320;
constexpr int kCursorSecondY = 370;
constexpr int kCursorRadius = 15;

}  // namespace

void MoveCursorOnUpOrDown(const game::KeyState& keys, int& cursor) {
  if (!game::IsHeld(keys, game::kKeyUp) && !game::IsHeld(keys, game::kKeyDown)) return;
  cursor = cursor == 0 ? 1 : 0;
  platform::Wait(kMenuWaitMs);
}

void DrawCursor(int cursor) {
  platform::DrawCircle(kCursorX, cursor == 0 ? kCursorFirstY : kCursorSecondY, kCursorRadius, kCursorColour, true);
}

}  // namespace app
