#pragma once
// The calls each OS offers for reading a file (posix/Files.cpp, windows/Files.cpp), under Files.cpp's
// ReadWholeFile and MappedFile. Paths are UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// The descriptor, or -1 with errno set. Never blocks on a FIFO or a device.
int OpenForReading(const std::string& path);
// The size of what the descriptor reads, when it is a regular file.
bool RegularFileSize(int descriptor, std::uintmax_t& size);
// Up to bytes into buffer: the count read, 0 at the end, -1 with errno set.
long ReadSome(int descriptor, void* buffer, std::size_t bytes);
void CloseFile(int descriptor);
// The first size bytes of the file, read-only until Unmap; nullptr when it cannot be mapped.
const void* MapForReading(int descriptor, std::size_t size);
void Unmap(const void* view, std::size_t size);

}  // namespace platform
