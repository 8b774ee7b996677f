#pragma once
// The window's icon for taskbars and Alt+Tab (_NET_WM_ICON on X11): our own 64 px picture, built in.
#include <cstddef>
#include <cstdint>

struct SDL_Window;

namespace platform {

extern const std::uint8_t kWindowIconPng[];
extern const std::size_t kWindowIconPngBytes;

// Nothing happens where the picture does not decode or the video driver has no icons (Wayland).
void SetWindowIcon(SDL_Window* window);

}  // namespace platform
