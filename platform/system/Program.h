#pragma once
// The running program itself, as each OS tells it (posix/Program.cpp, windows/Program.cpp).
#include <filesystem>
#include <string>

namespace platform {

// The program's file, however it was started; empty when the OS does not say.
std::filesystem::path ProgramPath();

// The name messages start with: the program's file name, as it was started, without directory.
std::string ProgramShortName();

}  // namespace platform
