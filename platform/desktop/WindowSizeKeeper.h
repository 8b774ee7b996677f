#pragma once
// The window's inside stays the game's whole multiple whatever the window manager does to it: some add
// their title bar to it on a move request, or give it back a few pixels larger after full screen. Pure, so
// that the rule is tested apart from any manager.
#include <optional>

namespace platform {

struct WindowSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

class WindowSizeKeeper {
 public:
  explicit WindowSizeKeeper(WindowSize kept) : kept_(kept) {}

  // The window's inside changed to now: the size to ask for again, if any. Full screen is the manager's
  // to size. A manager that answers the same wrong size twice in a row has the last word, so that the two
  // never pull the window back and forth for ever.
  std::optional<WindowSize> Changed(WindowSize now, bool fullScreen);

 private:
  WindowSize kept_;
  std::optional<WindowSize> correctedFrom_;
};

}  // namespace platform
