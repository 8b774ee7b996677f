#pragma once
// The keys that belong to the window, not the game: F11 and Alt+Enter toggle full screen, and the game's
// key table never shows them. Both the desktop window and the browser page ask here, by set-1 code.
#include <cstdint>
#include <span>

#include "platform/core/KeyCodes.h"

namespace platform {

inline constexpr std::uint8_t kFullScreenKey = set1::kF11;
inline constexpr std::uint8_t kEnterKey = set1::kReturn;
inline constexpr std::uint8_t kKeypadEnterKey = set1::kKpEnter;
inline constexpr std::uint8_t kLeftAltKey = set1::kLalt;
inline constexpr std::uint8_t kRightAltKey = set1::kRalt;

// Whether a key going down toggles full screen; a held key's repeats never do.
bool TogglesFullScreen(std::uint8_t code, bool altHeld, bool repeat);

// Clears from the game's table the keys that toggle full screen: F11 always, Enter while an Alt is held.
void MaskWindowKeys(std::span<std::uint8_t, 256> keys);

// The same, over time: an Enter that toggled stays the window's until it is let go, so that letting Alt go
// first does not hand the game a held Enter.
class FullScreenKeys {
 public:
  // A key went down or up, as the window heard it: whether full screen is to be toggled now.
  bool Note(std::uint8_t code, bool down, bool altHeld, bool repeat);
  // The game's table, sampled: the window's keys cleared. A claimed Enter no longer held is released.
  void Mask(std::span<std::uint8_t, 256> keys);

 private:
  bool enterClaimed_ = false;
  bool keypadEnterClaimed_ = false;
};

}  // namespace platform
