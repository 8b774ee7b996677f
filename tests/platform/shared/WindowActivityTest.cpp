/*
 * Checks when the game pauses or counts as closed, by feeding sequences of window events to
 * WindowActivity::Note and then asking Paused and Closed.
 */
#include "platform/shared/WindowActivity.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::WindowActivity;
using platform::WindowEvent;

// Lost focus and minimising are separate reasons to pause, and each is lifted only by its own
// opposite: after Minimised, FocusLost, FocusGained the window is still minimised, so still
// paused. Closed is final and overrides both.
TEST(WindowActivity, PausesOnlyOnNewsOfLostFocusOrMinimising) {
  using enum WindowEvent;
  struct Case {
    const char* what;
    std::vector<WindowEvent> events;
    bool paused;
    bool closed;
  };
  const Case cases[] = {
      {"never told anything about focus", {}, false, false},
      {"focus lost", {FocusLost}, true, false},
      {"focus back", {FocusLost, FocusGained}, false, false},
      {"minimised", {Minimised}, true, false},
      {"restored", {Minimised, Restored}, false, false},
      {"minimised, so focus lost; restored, focus not yet back", {Minimised, FocusLost, Restored}, true, false},
      {"restored and focused", {Minimised, FocusLost, Restored, FocusGained}, false, false},
      {"focus back while still minimised", {Minimised, FocusLost, FocusGained}, true, false},
      {"closed", {Closed}, false, true},
      {"closed while paused ends the pause", {FocusLost, Minimised, Closed}, false, true},
      {"closed stays closed", {Closed, FocusGained, Restored}, false, true},
  };
  for (const Case& c : cases) {
    // A fresh object per case; with no events it must be unpaused, since focus may never be
    // reported.
    WindowActivity activity;
    for (const WindowEvent event : c.events) activity.Note(event);
    EXPECT_EQ(activity.Paused(), c.paused) << c.what;
    EXPECT_EQ(activity.Closed(), c.closed) << c.what;
  }
}

}  // namespace
