#pragma once
// A pad as the browser's Gamepad API reports it in its "standard" layout, read as the desktop reads an SDL
// game controller: the same PadState, so the same keys (PadKeys.h).
#include <span>

#include "platform/shared/PadKeys.h"

namespace platform {

// buttons: pressed or not, by standard index; axes: -1.0 to 1.0 (left stick x, y first). Missing entries
// count as released or centred; values outside the range count as the nearest end.
PadState PadFromStandardLayout(std::span<const bool> buttons, std::span<const double> axes);

}  // namespace platform
