#pragma once
// What the menus share: colours, the two-entry cursor and the pause between key samples.
#include <string_view>

#include "game/KeyState.h"
#include "platform/canvas/Colour.h"

namespace app {

inline constexpr platform::Colour kTextColour = platform::MakeColour(0, 0, 0);
inline constexpr platform::Colour kCursorColour = platform::MakeColour(255, 0, 0);
inline constexpr int kMenuWaitMs = 70;
inline constexpr int kTitleFontSize = 64;

// What the screens show in words: the headings and each menu's two entries.
inline constexpr std::string_view kTitleHeading = "ムゾラキ";
inline constexpr std::string_view kTitleEntries[2] = {"はじめる", "やめる"};
inline constexpr std::string_view kPassHeading = "得単";
inline constexpr std::string_view kFailHeading = "落単";
inline constexpr std::string_view kFailEntries[2] = {"再履修", "やめる"};  // retake, quit

// The two entries of a menu, one under the other.
void DrawMenuEntries(std::string_view first, std::string_view second);
// Samples the menu's keys and pauses; Up or Down held flips the cursor and pauses again, so a held key
// toggles once a frame; then the red disc goes beside the entry the cursor is on.
void SampleAndDrawCursor(game::KeyState& keys, int& cursor);

}  // namespace app
