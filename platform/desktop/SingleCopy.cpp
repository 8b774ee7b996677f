/*
 * Maps a lock outcome to true or false, filling whyNot only on the two refusals.
 */
#include "platform/desktop/SingleCopy.h"

namespace platform {

bool LockHeld(LockOutcome outcome, const std::string& failure, std::string& whyNot) {
  switch (outcome) {
    case LockOutcome::Held:
      return true;
    case LockOutcome::AnotherCopy:
      whyNot = "another copy is already running";
      return false;
    case LockOutcome::Failed:
      whyNot = "cannot take the single-copy lock: " + failure;
      return false;
  }
  // Only a value outside the enum gets here; whyNot stays untouched.
  return false;
}

}  // namespace platform
