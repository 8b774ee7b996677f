/*
 * Checks how an X error or event is sorted into Closed, Ignore or NotOurs, given what is known of
 * the watched window. Both tests walk a table and hand each row's numbers, with a WatchedWindow,
 * to FateOfXError or FateOfXEvent. The tests open no display, because the inputs are plain numbers
 * and constants from X.h. The WatchedWindow constants below give the states that matter: alive,
 * already destroyed, not yet created, and alive on a server without GLX.
 */
#include "platform/desktop/linux/WindowFate.h"

#include <gtest/gtest.h>
// After gtest: X.h's None macro would break its templates.
#include <X11/X.h>

namespace {

using platform::FateOfXError;
using platform::FateOfXEvent;
using platform::WatchedWindow;
using platform::WindowFate;

constexpr unsigned long kOurs = 0x2a00007;
constexpr unsigned long kOther = 0x1c00001;
// An X server assigns an extension's request code and first error number at run time, so both
// travel in WatchedWindow. A GLX error is recognised by its offset from the first: 160 + 2 = 162
// is GLXBadDrawable.
constexpr int kGlxRequest = 150;
constexpr int kGlxFirstError = 160;
constexpr int kCoreRequest = 12;  // X_ConfigureWindow
constexpr WatchedWindow kAlive{kOurs, false, kGlxRequest, kGlxFirstError};
constexpr WatchedWindow kDestroyed{kOurs, true, kGlxRequest, kGlxFirstError};
// No window yet, so its id is 0; an error or event about resource 0 must not match it by plain
// equality.
constexpr WatchedWindow kNotYet{0, false, kGlxRequest, kGlxFirstError};
// Zeros say the server has no GLX, so error 162 from request 150 must not be read as
// GLXBadDrawable.
constexpr WatchedWindow kNoGlx{kOurs, false, 0, 0};

struct ErrorCase {
  const char* what;
  int errorCode;
  int requestCode;
  unsigned long resource;
  WatchedWindow window;
  WindowFate fate;
};

// A known destruction outranks the rest: even BadAlloc about another window is then ignored. While
// the window lives, both the resource and the kind of error must fit, so BadAlloc about ours and
// BadWindow about another are alike NotOurs. Error 162 counts as GLX's only with GLX's request
// code; from request 12 it belongs to some other extension.
TEST(FateOfXError, OurWindowGoneMeansClosedAndNothingElseIsOurs) {
  const ErrorCase cases[] = {
      {"BadWindow about ours", BadWindow, kCoreRequest, kOurs, kAlive, WindowFate::Closed},
      {"BadDrawable about ours", BadDrawable, kCoreRequest, kOurs, kAlive, WindowFate::Closed},
      {"GLXBadDrawable from SwapBuffers", kGlxFirstError + 2, kGlxRequest, kOurs, kAlive, WindowFate::Closed},
      {"GLXBadCurrentWindow", kGlxFirstError + 5, kGlxRequest, kOurs, kAlive, WindowFate::Closed},
      {"GLXBadCurrentDrawable", kGlxFirstError + 11, kGlxRequest, kOurs, kAlive, WindowFate::Closed},
      {"GLXBadWindow", kGlxFirstError + 12, kGlxRequest, kOurs, kAlive, WindowFate::Closed},
      {"BadDrawable from a GLX request", BadDrawable, kGlxRequest, kOurs, kAlive, WindowFate::Closed},
      {"GLXBadContext is not about the drawable", kGlxFirstError + 0, kGlxRequest, kOurs, kAlive, WindowFate::NotOurs},
      {"a GLX-numbered error from another extension", kGlxFirstError + 2, kCoreRequest, kOurs, kAlive,
       WindowFate::NotOurs},
      {"GLX error numbers on a server without GLX", kGlxFirstError + 2, kGlxRequest, kOurs, kNoGlx,
       WindowFate::NotOurs},
      {"BadWindow about another window", BadWindow, kCoreRequest, kOther, kAlive, WindowFate::NotOurs},
      {"GLXBadDrawable about another drawable", kGlxFirstError + 2, kGlxRequest, kOther, kAlive, WindowFate::NotOurs},
      {"resource 0 is never our window", BadWindow, kCoreRequest, 0, kAlive, WindowFate::NotOurs},
      {"resource 0 before our window exists", BadWindow, kCoreRequest, 0, kNotYet, WindowFate::NotOurs},
      {"GLX error about resource 0 before our window exists", kGlxFirstError + 2, kGlxRequest, 0, kNotYet,
       WindowFate::NotOurs},
      {"BadAlloc about ours", BadAlloc, kCoreRequest, kOurs, kAlive, WindowFate::NotOurs},
      {"BadMatch about ours", BadMatch, kCoreRequest, kOurs, kAlive, WindowFate::NotOurs},
      {"after it is destroyed: BadWindow", BadWindow, kCoreRequest, kOurs, kDestroyed, WindowFate::Ignore},
      {"after it is destroyed: any error", BadAlloc, kCoreRequest, kOther, kDestroyed, WindowFate::Ignore},
      {"after it is destroyed: GLX", kGlxFirstError + 2, kGlxRequest, kOurs, kDestroyed, WindowFate::Ignore},
  };
  for (const ErrorCase& c : cases) {
    EXPECT_EQ(FateOfXError(c.errorCode, c.requestCode, c.resource, c.window), c.fate) << c.what;
  }
}

struct EventCase {
  const char* what;
  int type;
  unsigned long about;
  WatchedWindow window;
  WindowFate fate;
};

// A DestroyNotify for a window already marked destroyed gives Ignore, not Closed, so the same loss
// is not taken for a second close.
TEST(FateOfXEvent, OnlyTheDestructionOfOurWindowCloses) {
  const EventCase cases[] = {
      {"our window destroyed", DestroyNotify, kOurs, kAlive, WindowFate::Closed},
      {"news we already had", DestroyNotify, kOurs, kDestroyed, WindowFate::Ignore},
      {"another window destroyed", DestroyNotify, kOther, kAlive, WindowFate::NotOurs},
      {"a destruction about window 0", DestroyNotify, 0, kNotYet, WindowFate::NotOurs},
      {"our window unmapped", UnmapNotify, kOurs, kAlive, WindowFate::NotOurs},
      {"our window's configuration", ConfigureNotify, kOurs, kAlive, WindowFate::NotOurs},
  };
  for (const EventCase& c : cases) EXPECT_EQ(FateOfXEvent(c.type, c.about, c.window), c.fate) << c.what;
}

}  // namespace
