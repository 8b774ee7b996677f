#pragma once
// The window manager's frame around the window: how large it is (_NET_REQUEST_FRAME_EXTENTS; the answer
// arrives as _NET_FRAME_EXTENTS, which SDL reads as the window's borders), and a move of the framed window.
// Limits: X11 only; elsewhere nothing is asked.
struct SDL_Window;

namespace platform {

void AskFrameExtents(SDL_Window* window);

// Moves the framed window so that its frame's top left is at x, y, through the window manager
// (_NET_MOVERESIZE_WINDOW, as a pager would): a plain move of a managed window is only a wish it may ignore.
void MoveFrame(SDL_Window* window, int x, int y);

}  // namespace platform
