#pragma once
// A move of the window together with the window manager's frame around it. How large the frame is comes
// from the window manager's own _NET_FRAME_EXTENTS, which SDL reads as the window's borders.
// Limits: X11 only; elsewhere nothing is moved.
struct SDL_Window;

namespace platform {

// Moves the framed window so that its frame's top left is at x, y, through the window manager
// (_NET_MOVERESIZE_WINDOW, as a pager would): a plain move of a managed window is only a wish it may ignore.
void MoveFrame(SDL_Window* window, int x, int y);

}  // namespace platform
