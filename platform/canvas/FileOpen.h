#pragma once
// Reading a picture's file whole, with the calls each OS offers (FileOpenPosix.cpp, FileOpenWindows.cpp).
#include <cstddef>
#include <string>

namespace platform {

// The descriptor, or -1 with errno set.
int OpenForReading(const std::string& path);

// Up to bytes into buffer: the count read, 0 at the end, -1 with errno set.
long ReadSome(int descriptor, void* buffer, std::size_t bytes);

}  // namespace platform
