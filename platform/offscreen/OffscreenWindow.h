#pragma once
// The offscreen backend's window, which StartOffscreen (Offscreen.h) opens.
#include <memory>

#include "platform/Window.h"
#include "platform/offscreen/Offscreen.h"

namespace platform {

// Becomes the millisecond counter's source until the window goes.
std::unique_ptr<Window> OpenOffscreenWindow(OffscreenHooks hooks);

}  // namespace platform
