#pragma once
// Faults of the X connection under the SDL window. Xlib's own handlers end the process with exit(),
// whose static destructors then call into SDL on a dead connection and hang; these never return to it.
// The window installs the guard before SDL starts, so that SDL's own handler passes errors on to it and
// SDL puts it back when it stops; the guard stays until SDL has closed its display.
// Limits: X11 only; on any other video driver the guard does nothing.
union SDL_Event;
struct SDL_Window;

namespace platform {

// Exit status when the display goes away under a running game.
inline constexpr int kDisplayLostExitCode = 1;

// Says "display connection lost" and ends the process at once: no destructor, no further call to the
// display; the kernel frees the single-copy lock. Safe from Xlib's handlers.
[[noreturn]] void LeaveOnDisplayLost();

class DisplayConnectionGuard {
 public:
  DisplayConnectionGuard();
  ~DisplayConnectionGuard();
  DisplayConnectionGuard(const DisplayConnectionGuard&) = delete;
  DisplayConnectionGuard& operator=(const DisplayConnectionGuard&) = delete;

  // The window to watch for destruction by another client; nothing when SDL does not drive it through X11.
  static void Watch(SDL_Window* window);

  // True once another client destroyed the window (or GLX said its drawable is gone); later X errors are
  // then expected and ignored.
  static bool WindowDestroyed();
  // Notes the window's destruction when the event says so (SDL's window-manager events must be on).
  static void Handle(const SDL_Event& event);
  // Called before SDL tears down a window that another client destroyed: nothing then waits for news of it.
  static void BeforeTeardown();
};

}  // namespace platform
