#pragma once
// Files as the game reads them, with the calls each OS offers (posix/Files.cpp, windows/Files.cpp): a
// picture or a face is read whole, and only from a regular file, so that a FIFO, a device or a folder under
// its name is a missing file, not a hung or failed start.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Whether the path names a regular file (following links).
bool IsRegularFile(const std::string& path);

// The whole file into bytes; false when it is missing, unreadable, not a regular file, larger than
// limit bytes, or shrank while read.
bool ReadWholeFile(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes);

// A regular file's bytes, mapped read-only for as long as this lives: a face is read in place, as
// FreeType maps its own files, but opened by the same calls as every other file of the game's.
class MappedFile {
 public:
  // Empty when the file is missing, unreadable, not a regular file, empty or cannot be mapped.
  static std::unique_ptr<MappedFile> Open(const std::string& path);
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  const std::uint8_t* Bytes() const { return static_cast<const std::uint8_t*>(view); }
  std::size_t Size() const { return size; }

 private:
  MappedFile(const void* mappedView, std::size_t mappedSize) : view(mappedView), size(mappedSize) {}
  const void* view;
  std::size_t size;
};

}  // namespace platform
