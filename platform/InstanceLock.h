#pragma once
// One copy at a time: a Linux abstract-namespace socket named after the window caption. It writes no
// file and the kernel drops it when the process ends, however it ends.
#include <string_view>

namespace platform {

class InstanceLock {
 public:
  enum class Outcome { Held, AnotherCopy, Failed };

  // Tries once, at construction. Names longer than the socket address allows are cut short.
  explicit InstanceLock(std::string_view name);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  Outcome Result() const { return outcome_; }
  int Error() const { return error_; }  // errno behind Failed

 private:
  int socket_ = -1;
  Outcome outcome_ = Outcome::Failed;
  int error_ = 0;
};

}  // namespace platform
