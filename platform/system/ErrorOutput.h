#pragma once
// Text onto stderr as the OS shows it (posix/ErrorOutput.cpp, windows/ErrorOutput.cpp), flushed at once.
#include <string>

namespace platform {

// utf8 on stderr: the bytes themselves, or, on a Windows console, its characters.
void WriteToStderr(const std::string& utf8);

}  // namespace platform
