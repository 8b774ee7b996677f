#pragma once
// One copy a user: a named mutex in the session's own namespace (Local\), so one a signed-in user. Windows
// lets go of it when the process ends, however it ends; a mutex left by a killed copy comes back abandoned,
// and is taken over.
#include <chrono>
#include <string>
#include <string_view>

#include "platform/desktop/SingleCopy.h"

namespace platform {

// How long a start waits for the mutex before it takes another copy to be running.
inline constexpr std::chrono::milliseconds kMutexRetry{1000};

// The mutex's name for a caption: "Local\teperino-" and the caption, with the one character a kernel
// object's name may not hold ('\') made '_'.
std::wstring MutexName(std::string_view caption);

class InstanceMutex {
 public:
  using Outcome = LockOutcome;

  // Tries at construction, waiting up to retry for a copy that is ending now.
  explicit InstanceMutex(std::string_view caption, std::chrono::milliseconds retry = kMutexRetry);
  ~InstanceMutex();
  InstanceMutex(const InstanceMutex&) = delete;
  InstanceMutex& operator=(const InstanceMutex&) = delete;

  Outcome Result() const { return outcome_; }
  const std::string& WhyNot() const { return whyNot_; }  // one line behind Failed

 private:
  void* mutex_ = nullptr;
  Outcome outcome_ = Outcome::Failed;
  std::string whyNot_;
};

// Brings the running copy's window (SDL's class, this caption) to the front, restored if minimised.
// False when there is none to be found.
bool RaiseRunningCopy(std::string_view caption);

}  // namespace platform
