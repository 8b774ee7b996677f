#pragma once
// What the menus share: colours, the two-entry cursor and how a menu reads a key.
#include <initializer_list>
#include <string_view>

#include "game/KeyState.h"
#include "platform/Platform.h"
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

// How a menu reads a key: sample, wait, act. The menus do not take the frame's own key sample: each keeps
// a key table of its own and samples it again, pauses, and only then looks; a held key acts, and the menu
// pauses once more. So a key still held from the screen before, or held down, acts once a pause rather than
// once a frame, and the pauses are the menus' pace. The title's Z alone is looked at with no pause first:
// its cursor has just paused for it.
enum class PauseFirst : bool { No, Yes };
enum class MenuGoes : bool { On, Quit };  // Quit: the act ended the game, with no pause after it

// Act() returns MenuGoes; MenuGoes::On when none of the keys was held.
template <typename Act>
MenuGoes SampleWaitAct(game::KeyState& keys, std::initializer_list<game::KeyCode> acting, PauseFirst pause, Act act) {
  platform::SampleKeyboard(keys);
  if (pause == PauseFirst::Yes) platform::Wait(kMenuWaitMs);
  bool held = false;
  for (const game::KeyCode key : acting) held = held || game::IsHeld(keys, key);
  if (!held) return MenuGoes::On;
  if (act() == MenuGoes::Quit) return MenuGoes::Quit;
  platform::Wait(kMenuWaitMs);
  return MenuGoes::On;
}

// The two entries of a menu, one under the other.
void DrawMenuEntries(std::string_view first, std::string_view second);
// Up or Down, read as above, flips the cursor; then the red disc goes beside the entry the cursor is on.
void SampleAndDrawCursor(game::KeyState& keys, int& cursor);

}  // namespace app
