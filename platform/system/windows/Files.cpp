#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>

#include "platform/system/FileCalls.h"
#include "platform/system/Files.h"
#include "platform/system/windows/LongPath.h"

namespace platform {

namespace {

constexpr std::size_t kMostAtOnce = 1u << 30;  // _read counts in an unsigned int

}  // namespace

// The paths are UTF-8, made wide and extended-length: the narrow calls stop at MAX_PATH, and a game
// unpacked deep in a user's folders would lose its face and pictures.
bool IsRegularFile(const std::string& path) {
  const std::wstring wide = PathForWideCalls(path);
  if (wide.empty()) return false;
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

// In binary mode: the text mode default would end a picture at its first 0x1a byte.
int OpenForReading(const std::string& path) {
  const std::wstring wide = PathForWideCalls(path);
  if (wide.empty()) {
    errno = ENOENT;
    return -1;
  }
  return ::_wopen(wide.c_str(), _O_RDONLY | _O_BINARY);
}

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

// The view outlives the mapping's handle, which only the view then holds.
const void* MapForReading(int descriptor, std::size_t size) {
  const auto file = reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor));
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
  if (mapping == nullptr) return nullptr;
  const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, size);
  CloseHandle(mapping);
  return view;
}

void Unmap(const void* view, std::size_t) { UnmapViewOfFile(view); }

}  // namespace platform
