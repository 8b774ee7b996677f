#include <fcntl.h>
#include <io.h>

#include <algorithm>

#include "platform/canvas/FileOpen.h"

namespace platform {

namespace {

constexpr std::size_t kMostAtOnce = 1u << 30;  // _read counts in an unsigned int

}  // namespace

// In binary mode: the text mode default would end a picture at its first 0x1a byte. The path is UTF-8,
// which the program's manifest makes the narrow calls' code page.
int OpenForReading(const std::string& path) { return ::_open(path.c_str(), _O_RDONLY | _O_BINARY); }

long ReadSome(int descriptor, void* buffer, std::size_t bytes) {
  return ::_read(descriptor, buffer, static_cast<unsigned>(std::min(bytes, kMostAtOnce)));
}

}  // namespace platform
