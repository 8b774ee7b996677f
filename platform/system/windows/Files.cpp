#include "platform/system/Files.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

namespace platform {

namespace {

constexpr std::size_t kMostAtOnce = 1u << 30;  // _read counts in an unsigned int

struct OpenFile {
  int descriptor = -1;
  explicit OpenFile(int opened) : descriptor(opened) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (descriptor >= 0) ::_close(descriptor);
  }
};

}  // namespace

// The paths are UTF-8, which the program's manifest makes the narrow calls' code page.
bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool ReadWholeFile(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes) {
  if (!IsRegularFile(path)) return false;
  // In binary mode: the text mode default would end a picture at its first 0x1a byte.
  const OpenFile file{::_open(path.c_str(), _O_RDONLY | _O_BINARY)};
  if (file.descriptor < 0) return false;
  // Checked again on what was opened: the name may have been swapped since.
  struct stat info {};
  if (::fstat(file.descriptor, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
      static_cast<std::uintmax_t>(info.st_size) > limit) {
    return false;
  }
  bytes.resize(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const int got = ::_read(file.descriptor, bytes.data() + done,
                            static_cast<unsigned>(std::min(bytes.size() - done, kMostAtOnce)));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;  // shrank while read: not the file that was measured
    done += static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace platform
