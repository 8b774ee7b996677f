#pragma once
// One copy a user: an flock'd file in the user's own runtime directory ($XDG_RUNTIME_DIR, else a 0700
// directory of the user's under $TMPDIR or /tmp, checked before use). The kernel lets the lock go when
// the process ends, however it ends, so a lock file left behind by a crash never blocks a start.
#include <string>
#include <string_view>

namespace platform {

class InstanceLock {
 public:
  enum class Outcome { Held, AnotherCopy, Failed };

  // Tries once, at construction. The name becomes part of a file name; other users' locks never meet it.
  explicit InstanceLock(std::string_view name);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  Outcome Result() const { return outcome_; }
  const std::string& WhyNot() const { return whyNot_; }  // one line behind Failed
  const std::string& Path() const { return path_; }

 private:
  int file_ = -1;
  Outcome outcome_ = Outcome::Failed;
  std::string whyNot_;
  std::string path_;
};

}  // namespace platform
