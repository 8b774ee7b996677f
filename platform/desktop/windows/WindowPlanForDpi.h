#pragma once
// The window's first size and place on Windows, from the monitor's dpi and the room the taskbar leaves:
// Windows' own arithmetic for the frame, the shared one for scale and place. No SDL in it, so that it can
// be tried under Wine for any dpi.
#include <optional>

#include "platform/desktop/DesktopSystem.h"
#include "platform/desktop/WindowScale.h"

namespace platform {

// What Windows adds around a window's inside at this dpi, for the style SDL gives a window that cannot be
// resized: title bar and borders. None when Windows cannot say.
WindowFrame FrameAround(double dpi);

// Per-monitor dpi aware, SDL's window coordinates are the monitor's pixels: the whole multiple the dpi asks
// for (none said is 96's), lowered until the window in its frame at that dpi fits the usable area, centred
// in it. Where even 1x does not fit (a 640x480 desktop), full screen: a window would hang off the screen.
WindowPlan PlanWindowForDpi(std::optional<double> dpi, ScreenArea usable);

}  // namespace platform
