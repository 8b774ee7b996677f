#include <fcntl.h>
#include <unistd.h>

#include "platform/canvas/FileOpen.h"

namespace platform {

// Without blocking, so that a FIFO or a device under a picture's name is a missing picture, not a hung start.
int OpenForReading(const std::string& path) {
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

long ReadSome(int descriptor, void* buffer, std::size_t bytes) { return ::read(descriptor, buffer, bytes); }

}  // namespace platform
