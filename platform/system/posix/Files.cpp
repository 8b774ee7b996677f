#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/system/FileCalls.h"
#include "platform/system/Files.h"

namespace platform {

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Without blocking, so that a FIFO or a device under a picture's name is a missing picture, not a hung start.
int OpenForReading(const std::string& path) {
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

bool RegularFileSize(int descriptor, std::uintmax_t& size) {
  struct stat info {};
  if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) return false;
  size = static_cast<std::uintmax_t>(info.st_size);
  return true;
}

long ReadSome(int descriptor, void* buffer, std::size_t bytes) { return ::read(descriptor, buffer, bytes); }

void CloseFile(int descriptor) { ::close(descriptor); }

// Private, so that the program's view never changes under it by its own hand; the mapping outlives the
// descriptor.
const void* MapForReading(int descriptor, std::size_t size) {
  void* view = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
  return view == MAP_FAILED ? nullptr : view;
}

void Unmap(const void* view, std::size_t size) { ::munmap(const_cast<void*>(view), size); }

}  // namespace platform
