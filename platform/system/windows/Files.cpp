#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/system/FileCalls.h"
#include "platform/system/Files.h"

namespace platform {

namespace {

constexpr std::size_t kMostAtOnce = 1u << 30;  // _read counts in an unsigned int

}  // namespace

// The paths are UTF-8, which the program's manifest makes the narrow calls' code page.
bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// In binary mode: the text mode default would end a picture at its first 0x1a byte.
int OpenForReading(const std::string& path) { return ::_open(path.c_str(), _O_RDONLY | _O_BINARY); }

bool RegularFileSize(int descriptor, std::uintmax_t& size) {
  struct stat info {};
  if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) return false;
  size = static_cast<std::uintmax_t>(info.st_size);
  return true;
}

long ReadSome(int descriptor, void* buffer, std::size_t bytes) {
  return ::_read(descriptor, buffer, static_cast<unsigned>(std::min(bytes, kMostAtOnce)));
}

void CloseFile(int descriptor) { ::_close(descriptor); }

}  // namespace platform
