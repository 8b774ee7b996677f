#include "platform/system/Program.h"

#include <errno.h>

#include <system_error>

namespace platform {

// The kernel's own record of the running file: right however the program was started.
std::filesystem::path ProgramPath() {
  std::error_code error;
  std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : executable;
}

std::string ProgramShortName() { return program_invocation_short_name; }

}  // namespace platform
