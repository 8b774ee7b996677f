/*
 * Holds a per-user lock by an flock on a file in a directory that belongs to the user alone. The
 * constructor gathers the environment, lists candidate directories, takes the first that passes
 * the ownership and mode checks, then opens the file and tries for the lock until a deadline. The
 * winner writes its process id into the file, and a waiting copy reads it back to see through
 * /proc whether the holder is ending. The id is only a hint for how long to wait; the flock alone
 * decides who holds the lock.
 */
#include "platform/desktop/linux/InstanceLock.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "platform/core/Environment.h"
#include "platform/core/MessageText.h"
#include "platform/system/Warning.h"

namespace platform {

namespace {

constexpr std::string_view kPrefix = "teperino-";
constexpr std::string_view kSuffix = ".lock";
constexpr std::string_view kOwnDirectory = "teperino";  // under the cache directory
constexpr std::size_t kMaxEncodedName = 200;            // well inside NAME_MAX with prefix and suffix
constexpr std::size_t kMaxShownPath = 160;              // of a path in a message
constexpr mode_t kPrivate = S_IRWXU;
constexpr auto kRetryStep = std::chrono::milliseconds(20);
constexpr unsigned long kExitingFlag = 0x4;               // PF_EXITING in /proc/PID/stat's flags
constexpr unsigned long long kKillBit = 1ull << (9 - 1);  // SIGKILL in a pending-signal mask

// A path, fit for a message: longer than the usual value, since the end of a path says most.
std::string Shown(std::string_view path) { return OneLine(path, kMaxShownPath); }

// A single read, so at most the first 4096 bytes; a failure and an empty file both give "".
std::string ReadSmallFile(const std::string& path) {
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return "";
  char buffer[4096];
  const ssize_t got = ::read(file, buffer, sizeof buffer);
  ::close(file);
  return got > 0 ? std::string(buffer, static_cast<std::size_t>(got)) : "";
}

// The process the lock file names, if it is on its way out.
bool HolderIsEnding(int file) {
  // Zeroed and read one byte short, so strtol always meets a terminator.
  char text[32] = {};
  const ssize_t got = ::pread(file, text, sizeof text - 1, 0);
  // The file is empty between a winner's flock and its NameHolder; that counts as not ending.
  if (got <= 0) return false;
  char* end = nullptr;
  const long pid = std::strtol(text, &end, 10);
  if (end == text || pid <= 0) return false;
  const std::string proc = "/proc/" + std::to_string(pid);
  // When the process is gone both reads give "", which ProcessIsEnding takes as ending.
  return ProcessIsEnding(ReadSmallFile(proc + "/stat"), ReadSmallFile(proc + "/status"));
}

// Call only with the lock held. A failed write is harmless to the lock: the waiters then find no
// id and wait no longer than their plain retry time.
void NameHolder(int file) {
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(file, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(file, pid.data(), pid.size(), 0);
  }
}

bool Absolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

// Trailing slashes are folded, so "/a//" and "b" give "/a/b", while the root stays "/".
std::string Join(std::string directory, std::string_view name) {
  while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
  if (directory != "/") directory += '/';
  return directory + std::string(name);
}

// Bytes that cannot mislead a path are kept (UTF-8 included); the rest become %XX, so no name can reach
// outside the directory and two names never share a file.
std::string FileNameFor(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    std::string piece(1, c);
    const bool plain = byte >= 0x80 || (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= 'a' && byte <= 'z') || c == '-' || c == '_' || c == '.';
    // The percent sign is not plain either, so an escape cannot be confused with a literal one:
    // "a/b" becomes "a%2Fb" and "a%2Fb" becomes "a%252Fb".
    if (!plain) piece = {'%', kHex[byte >> 4], kHex[byte & 15]};
    // Stops before a piece that does not fit whole, so an escape is never cut in the middle.
    if (encoded.size() + piece.size() > kMaxEncodedName) break;
    encoded += piece;
  }
  return std::string(kPrefix) + encoded + std::string(kSuffix);
}

// Empty when the facts show a directory of uid's alone; otherwise why not.
std::string Unfit(const DirectoryFacts& facts, unsigned uid) {
  // The error comes first, since the other facts are not filled in when it is set.
  if (facts.error != 0) return std::strerror(facts.error);
  std::string problem;
  if (!facts.directory) {
    problem = "is not a directory";
  } else if (facts.owner != uid) {
    // The owner is checked before the mode: 0700 on another user's directory shuts this user out,
    // not the other.
    problem = "belongs to another user";
  } else if ((facts.mode & (S_IRWXG | S_IRWXO)) != 0) {
    problem = "is open to other users";
  } else {
    return "";
  }
  return (facts.resolved.empty() ? "it " : "it leads to " + Shown(facts.resolved) + ", which ") + problem;
}

// The real facts, after making the candidate where it may be made.
DirectoryFacts Look(const LockCandidate& candidate) {
  DirectoryFacts facts;
  const char* path = candidate.path.c_str();
  if (candidate.make == LockCandidate::Make::WithParent) {
    const std::string parent = candidate.path.substr(0, candidate.path.rfind('/'));
    ::mkdir(parent.c_str(), kPrivate);  // when it fails, so does the next step, and says why
  }
  // A directory that already exists is no error here; whether it will do is judged from the facts
  // read below.
  if (candidate.make != LockCandidate::Make::No && ::mkdir(path, kPrivate) != 0 && errno != EEXIST) {
    facts.error = errno;
    return facts;
  }
  struct stat info {};
  // lstat rather than stat, so that a symlink is noticed and its target recorded.
  if (::lstat(path, &info) != 0) {
    facts.error = errno;
    return facts;
  }
  if (S_ISLNK(info.st_mode)) {
    const std::unique_ptr<char, decltype(&std::free)> target(::realpath(path, nullptr), &std::free);
    // Overwrites info with the target's facts, so owner and mode below are those of the real
    // directory, not of the link.
    if (!target || ::stat(target.get(), &info) != 0) {
      facts.error = errno;
      return facts;
    }
    facts.resolved = target.get();
  }
  facts.directory = S_ISDIR(info.st_mode);
  facts.owner = info.st_uid;
  facts.mode = info.st_mode & 07777;
  return facts;
}

}  // namespace

std::vector<LockCandidate> LockCandidates(const LockEnvironment& env) {
  using Make = LockCandidate::Make;
  std::vector<LockCandidate> candidates;
  const auto add = [&candidates](std::string path, Make make) {
    const auto same = [&path](const LockCandidate& c) { return c.path == path; };
    // Duplicates are dropped, as when HOME and the user database name the same home; otherwise a
    // refused directory would be looked at and reported twice.
    if (std::none_of(candidates.begin(), candidates.end(), same)) candidates.push_back({std::move(path), make});
  };
  if (Absolute(env.runtimeDir)) add(env.runtimeDir, Make::No);
  // For uid 1000 without TMPDIR this is "/tmp/teperino-1000".
  add(Join(Absolute(env.tempDir) ? env.tempDir : "/tmp", std::string(kPrefix) + std::to_string(env.uid)), Make::Itself);
  if (Absolute(env.cacheHome)) {
    add(Join(env.cacheHome, kOwnDirectory), Make::WithParent);
  } else if (Absolute(env.home)) {
    add(Join(Join(env.home, ".cache"), kOwnDirectory), Make::WithParent);
  }
  // $HOME may be another user's too (sudo -E); the user database's home is this user's.
  if (Absolute(env.passwdHome)) add(Join(Join(env.passwdHome, ".cache"), kOwnDirectory), Make::WithParent);
  return candidates;
}

LockDirectoryChoice ChooseLockDirectory(std::span<const LockCandidate> candidates, unsigned uid,
                                        const std::function<DirectoryFacts(const LockCandidate&)>& look) {
  LockDirectoryChoice choice;
  for (const LockCandidate& candidate : candidates) {
    const DirectoryFacts facts = look(candidate);
    const std::string why = Unfit(facts, uid);
    if (why.empty()) {
      // The resolved path is used from here on, so changing the link afterwards does not redirect
      // the lock file.
      choice.directory = facts.resolved.empty() ? candidate.path : facts.resolved;
      return choice;
    }
    choice.lines.push_back("not using " + Shown(candidate.path) + " for the lock: " + why);
  }
  return choice;
}

InstanceLock::InstanceLock(std::string_view name, std::chrono::milliseconds retry) {
  LockEnvironment env{EnvironmentValue("XDG_RUNTIME_DIR"),
                      EnvironmentValue("TMPDIR"),
                      EnvironmentValue("XDG_CACHE_HOME"),
                      EnvironmentValue("HOME"),
                      "",
                      ::getuid()};
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  // If the lookup fails or finds no entry, passwdHome stays empty and LockCandidates leaves that
  // candidate out.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
    env.passwdHome = found->pw_dir;
  }
  const std::vector<LockCandidate> candidates = LockCandidates(env);
  const LockDirectoryChoice choice = ChooseLockDirectory(candidates, env.uid, Look);
  // outcome_ is still Failed from its initializer, here and at the other early returns.
  if (choice.directory.empty()) {
    whyNot_ = "no directory of this user's alone";
    for (const std::string& line : choice.lines) whyNot_ += "; " + line;
    return;
  }
  for (const std::string& line : choice.lines) WarnLine(line);

  path_ = Join(choice.directory, FileNameFor(name));
  // O_NOFOLLOW refuses a symlink in place of the lock file, and O_CLOEXEC keeps a program started
  // by exec from inheriting the descriptor and with it the lock.
  file_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
  if (file_ < 0) {
    whyNot_ = Shown(path_) + ": " + std::strerror(errno);
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  const auto giveUp = start + retry;
  const auto giveUpOnEnding = start + std::max(retry, kEndingHolderWait);
  while (true) {
    // Tried before any deadline is checked, so even a retry of zero gets one attempt.
    if (::flock(file_, LOCK_EX | LOCK_NB) == 0) {
      NameHolder(file_);
      outcome_ = Outcome::Held;
      return;
    }
    // Saved at once, because later calls may change errno.
    const int error = errno;
    if (error != EWOULDBLOCK && error != EINTR) {
      whyNot_ = Shown(path_) + ": " + std::strerror(error);
      break;
    }
    const auto now = std::chrono::steady_clock::now();
    // With the default times, a refusal at 1.5 s ends the wait unless the holder is ending; if it
    // is, tries go on until 8 s. The /proc files are read only once the plain retry time is over.
    if (now >= giveUp && (now >= giveUpOnEnding || !HolderIsEnding(file_))) {
      outcome_ = Outcome::AnotherCopy;
      break;
    }
    std::this_thread::sleep_for(kRetryStep);
  }
  ::close(file_);
  file_ = -1;
}

bool ProcessIsEnding(std::string_view stat, std::string_view status) {
  if (stat.empty()) return true;
  // After the command's closing bracket: state, ppid, pgrp, session, tty, tpgid, flags.
  const std::size_t close = stat.rfind(')');
  if (close == std::string_view::npos) return false;
  std::istringstream fields{std::string(stat.substr(close + 1))};
  std::string field;
  unsigned long flags = 0;
  for (int i = 0; i < 7 && fields >> field; ++i) {
    // The seventh field is the flags, in decimal: 4194560 is 0x400100, without the exiting bit,
    // and 4194564 has it.
    if (i == 6) flags = std::strtoul(field.c_str(), nullptr, 10);
  }
  if ((flags & kExitingFlag) != 0) return true;
  // Signals pending for the thread and for the whole process are listed apart; a kill of the
  // process shows in the second.
  for (const std::string_view key : {"SigPnd:", "ShdPnd:"}) {
    const std::size_t at = status.find(key);
    if (at == std::string_view::npos) continue;
    const std::string mask(status.substr(at + key.size(), 32));
    // The mask is hexadecimal: "0000000000000100" has bit 8 set, which is signal 9.
    if ((std::strtoull(mask.c_str(), nullptr, 16) & kKillBit) != 0) return true;
  }
  return false;
}

// file_ is open here only when the outcome is Held; the constructor's failing paths leave it at
// -1.
InstanceLock::~InstanceLock() {
  if (file_ >= 0) ::close(file_);  // the file stays: removing it could race a copy starting now
}

}  // namespace platform
