#pragma once
// One copy a user: the contract each OS's lock keeps (linux/InstanceLock, windows/InstanceMutex), taken
// once before the window shows, and the one line a refused start says.
#include <string>

namespace platform {

enum class LockOutcome { Held, AnotherCopy, Failed };

// True when the lock is held; else false with whyNot one line: another copy runs, or why the lock could
// not be taken (failure, the lock's own words).
bool LockHeld(LockOutcome outcome, const std::string& failure, std::string& whyNot);

}  // namespace platform
