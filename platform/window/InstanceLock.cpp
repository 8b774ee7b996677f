#include "platform/window/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

constexpr std::string_view kPrefix = "teperino-";
constexpr std::string_view kSuffix = ".lock";
constexpr std::size_t kMaxEncodedName = 200;  // well inside NAME_MAX with prefix and suffix
constexpr mode_t kPrivate = S_IRWXU;

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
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
    if (!plain) piece = {'%', kHex[byte >> 4], kHex[byte & 15]};
    if (encoded.size() + piece.size() > kMaxEncodedName) break;
    encoded += piece;
  }
  return std::string(kPrefix) + encoded + std::string(kSuffix);
}

// Empty when the directory is this user's alone; otherwise why not.
std::string CheckPrivate(const std::string& directory) {
  struct stat info {};
  if (::lstat(directory.c_str(), &info) != 0) return directory + ": " + std::strerror(errno);
  if (!S_ISDIR(info.st_mode)) return directory + " is not a directory";
  if (info.st_uid != ::getuid()) return directory + " belongs to another user";
  if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) return directory + " is open to other users";
  return "";
}

// The user's runtime directory, else one of the user's own made under the temporary directory.
std::string LockDirectory(std::string& whyNot) {
  const std::string runtime = Env("XDG_RUNTIME_DIR");
  if (!runtime.empty() && runtime.front() == '/') {
    whyNot = CheckPrivate(runtime);
    return runtime;
  }
  std::string temporary = Env("TMPDIR");
  if (temporary.empty() || temporary.front() != '/') temporary = "/tmp";
  const std::string own = temporary + "/" + std::string(kPrefix) + std::to_string(::getuid());
  if (::mkdir(own.c_str(), kPrivate) != 0 && errno != EEXIST) {
    whyNot = own + ": " + std::strerror(errno);
    return own;
  }
  whyNot = CheckPrivate(own);
  return own;
}

}  // namespace

InstanceLock::InstanceLock(std::string_view name) {
  const std::string directory = LockDirectory(whyNot_);
  if (!whyNot_.empty()) return;
  path_ = directory + "/" + FileNameFor(name);
  file_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
  if (file_ < 0) {
    whyNot_ = path_ + ": " + std::strerror(errno);
    return;
  }
  if (::flock(file_, LOCK_EX | LOCK_NB) == 0) {
    outcome_ = Outcome::Held;
    return;
  }
  const int error = errno;
  outcome_ = error == EWOULDBLOCK ? Outcome::AnotherCopy : Outcome::Failed;
  if (outcome_ == Outcome::Failed) whyNot_ = path_ + ": " + std::strerror(error);
  ::close(file_);
  file_ = -1;
}

InstanceLock::~InstanceLock() {
  if (file_ >= 0) ::close(file_);  // the file stays: removing it could race a copy starting now
}

}  // namespace platform
