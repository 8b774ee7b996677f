#pragma once
// What the SDL window needs of the operating system under it, asked in this order; each OS's folder
// (platform/desktop/linux/, ...) implements it. Made before SDL starts and destroyed after SDL stops, so
// that its guards (signals, the display connection, the single-copy lock) cover SDL's whole life.
#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace platform {

// The window's first size and place, in SDL's window coordinates, whether to ask for vsync, whether it opens
// in full screen, and whether the native window is made for OpenGL from the start: else SDL's OpenGL renderer hides and
// destroys the first one and makes another, and a window flashes up and goes before the game's own appears.
struct WindowPlan {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool vsync = true;
  bool openGl = false;
  bool fullScreen = false;  // no window fits the desktop with its frame: the desktop's own mode, at 1x
};

class DesktopSystem {
 public:
  // Before SDL_Init: quit signals, a look at the displays, SDL's video hints. nullptr with a one-line
  // reason in whyNot when there is no display to open.
  static std::unique_ptr<DesktopSystem> Prepare(std::string& whyNot);
  ~DesktopSystem();
  DesktopSystem(const DesktopSystem&) = delete;
  DesktopSystem& operator=(const DesktopSystem&) = delete;

  // The display the environment names, for a message about it.
  std::string DisplayNamed() const;
  // After SDL_Init, before any window shows: one copy a user. False with a one-line reason.
  bool TakeLock(const std::string& caption, std::string& whyNot);
  WindowPlan PlanWindow();
  // As soon as the window exists, before its renderer: another client may destroy it from then on.
  void WindowCreated(SDL_Window* window);
  // Once the renderer exists: watched again (a renderer that fell back past OpenGL may have made the native
  // window anew), and placed to fit the desktop's frame.
  void WindowMade(SDL_Window* window);
  // Sees every event before the window does.
  void Handle(const SDL_Event& event);
  // True once the game must end without a close: its window was destroyed under it, or a quit was asked.
  bool Ended() const;
  // True once the window is gone: nothing may be drawn to it any more.
  bool WindowGone() const;
  // Where the display itself has gone away, ends the process at once with one line: nothing of it may be
  // touched, not even to close it.
  void LeaveIfDisplayLost() const;
  // Just before SDL destroys the window.
  void BeforeTeardown();
  // When the window could not be opened after Prepare, with the reason: where stderr goes unseen, the OS
  // shows it too. The facade writes the line on stderr.
  void CannotStart(const std::string& whyNot) const;
  // What the start found missing, over the first frame: where stderr goes unseen, the OS shows it, and the
  // game waits for the player to have read it.
  void TellPlayer(const std::string& notice) const;

  struct State;

 private:
  explicit DesktopSystem(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace platform
