#pragma once
// Faults of the X connection under the SDL window. Xlib's own handlers end the process with exit(),
// whose static destructors then call into SDL on a dead connection and hang; these never return to it.
// The window installs the guard once its X window exists and keeps it until SDL has let go of X.
// Limits: X11 only; on any other video driver the guard does nothing.
union SDL_Event;
struct SDL_Window;

namespace platform {

// Exit status when the display goes away under a running game.
inline constexpr int kDisplayLostExitCode = 1;

class DisplayConnectionGuard {
 public:
  // Guards the X connection behind window when SDL drives it through X11; otherwise does nothing.
  explicit DisplayConnectionGuard(SDL_Window* window);
  ~DisplayConnectionGuard();
  DisplayConnectionGuard(const DisplayConnectionGuard&) = delete;
  DisplayConnectionGuard& operator=(const DisplayConnectionGuard&) = delete;

  // True once another client destroyed the window; later X errors are then expected and ignored.
  static bool WindowDestroyed();
  // Notes the window's destruction when the event says so (SDL's window-manager events must be on).
  static void Handle(const SDL_Event& event);

 private:
  bool installed_ = false;
};

}  // namespace platform
