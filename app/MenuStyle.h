#pragma once
// What the menus share: colours, the two-entry cursor and the pause between key samples.
#include "game/KeyState.h"
#include "platform/Colour.h"

namespace app {

inline constexpr platform::Colour kTextColour = platform::MakeColour(0, 0, 0);
inline constexpr platform::Colour kCursorColour = platform::MakeColour(255, 0, 0);
inline constexpr int kMenuWaitMs = 70;
inline constexpr int kTitleFontSize = 64;
inline constexpr int kEntryFontSize = 32;
inline constexpr int kEntryX = 250;
inline constexpr int kFirstEntryY = 300;
inline constexpr int kSecondEntryY = 350;

// Up or Down held: flip the cursor and pause, so a held key toggles once a frame.
void MoveCursorOnUpOrDown(const game::KeyState& keys, int& cursor);
// The red disc beside the entry the cursor is on.
void DrawCursor(int cursor);

}  // namespace app
