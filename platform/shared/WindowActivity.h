#pragma once
// Whether the game may run: closed for good once asked to quit; paused while the window is known to be
// out of focus or minimised. Only what the window system said counts: a window that was never told it
// has focus runs, since without a window manager that news may never come.
namespace platform {

enum class WindowEvent { FocusLost, FocusGained, Minimised, Restored, Closed };

class WindowActivity {
 public:
  void Note(WindowEvent event);
  bool Closed() const { return closed_; }
  bool Paused() const { return !closed_ && (focusLost_ || minimised_); }

 private:
  bool closed_ = false;
  bool focusLost_ = false;
  bool minimised_ = false;
};

}  // namespace platform
