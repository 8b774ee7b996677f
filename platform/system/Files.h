#pragma once
// Files as the game reads them, with the calls each OS offers (posix/Files.cpp, windows/Files.cpp): a
// picture or a face is read whole, and only from a regular file, so that a FIFO, a device or a folder under
// its name is a missing file, not a hung or failed start.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Whether the path names a regular file (following links).
bool IsRegularFile(const std::string& path);

// The whole file into bytes; false when it is missing, unreadable, not a regular file, larger than
// limit bytes, or shrank while read.
bool ReadWholeFile(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes);

}  // namespace platform
