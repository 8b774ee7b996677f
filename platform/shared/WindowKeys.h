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

}  // namespace platform
