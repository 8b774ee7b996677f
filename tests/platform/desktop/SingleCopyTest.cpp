/*
 * Checks how LockHeld turns a lock outcome into a yes or no for starting and, for a refusal, the
 * one sentence that explains it.
 */
#include "platform/desktop/SingleCopy.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::LockHeld;
using platform::LockOutcome;

TEST(LockHeld, HeldStartsElseOneLineSaysWhy) {
  struct Case {
    LockOutcome outcome;
    bool held;
    const char* said;
  };
  const Case cases[] = {
      {LockOutcome::Held, true, ""},
      {LockOutcome::AnotherCopy, false, "another copy is already running"},
      {LockOutcome::Failed, false, "cannot take the single-copy lock: no directory of the user's own"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so Held has to leave it empty.
    std::string whyNot;
    EXPECT_EQ(LockHeld(c.outcome, "no directory of the user's own", whyNot), c.held) << c.said;
    EXPECT_EQ(whyNot, c.said);
  }
}

}  // namespace
