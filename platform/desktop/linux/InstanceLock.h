#pragma once
// One copy a user: an flock'd file in a directory that is the user's alone. The window takes it once,
// before it shows. The kernel lets the lock go when the process ends, however it ends, so a lock file left
// behind by a crash never blocks a start. Where the file goes is a pure choice, beside the lock itself.
#include <chrono>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/SingleCopy.h"

namespace platform {

// What the environment names; empty when unset.
struct LockEnvironment {
  std::string runtimeDir;  // $XDG_RUNTIME_DIR
  std::string tempDir;     // $TMPDIR
  std::string cacheHome;   // $XDG_CACHE_HOME
  std::string home;        // $HOME
  std::string passwdHome;  // the home the user database gives the user
  unsigned uid = 0;
};

struct LockCandidate {
  enum class Make { No, Itself, WithParent };  // what may be created, 0700, when missing
  std::string path;
  Make make = Make::No;
};

// In order: the runtime directory, one of the user's under the temporary directory, and last one under
// the user's own home, which no other user can create first. Relative paths count as unset.
std::vector<LockCandidate> LockCandidates(const LockEnvironment& env);

// What lstat says of a candidate, made first where it may be; for a symlink, of the directory it leads to.
struct DirectoryFacts {
  int error = 0;         // errno of mkdir, lstat or the link's resolution; 0 when it is there
  std::string resolved;  // where a symlink leads; empty for anything else
  bool directory = false;
  unsigned owner = 0;
  unsigned mode = 0;  // permission bits
};

struct LockDirectoryChoice {
  std::string directory;           // empty when no candidate will do
  std::vector<std::string> lines;  // one a candidate skipped, saying why
};

// Takes the first candidate that is a directory of uid's open to nobody else; look is never asked about
// the ones after it, so they are never made.
LockDirectoryChoice ChooseLockDirectory(std::span<const LockCandidate> candidates, unsigned uid,
                                        const std::function<DirectoryFacts(const LockCandidate&)>& look);

// How long a start waits for the lock before it takes another copy to be running.
inline constexpr std::chrono::milliseconds kLockRetry{1000};
// How long it waits at most while the copy holding the lock is known to be ending: a killed copy on a busy
// machine can take longer than kLockRetry to let go.
inline constexpr std::chrono::milliseconds kEndingHolderWait{8000};

// Whether a process is on its way out, from its /proc/PID/stat and /proc/PID/status texts: the kernel's
// "exiting" flag is set, or a SIGKILL is pending. Empty texts (the process is gone) count as ending.
bool ProcessIsEnding(std::string_view stat, std::string_view status);

class InstanceLock {
 public:
  using Outcome = LockOutcome;

  // Tries at construction, for up to retry while another process holds the lock (a copy killed just now
  // lets go of it only some milliseconds later), and longer while the holder it names is ending. Says on stderr, a line
  // each, which directories it skipped. The name becomes part of a file name; other users' locks never meet it.
  explicit InstanceLock(std::string_view name, std::chrono::milliseconds retry = kLockRetry);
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
