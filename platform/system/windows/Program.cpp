// MinGW has neither /proc/self/exe nor glibc's program name: Windows names the module itself, in UTF-16.
#include "platform/system/Program.h"

#include <windows.h>

#include <string>

namespace platform {

std::filesystem::path ProgramPath() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    if (length < name.size()) {
      name.resize(length);
      return std::filesystem::path(name);
    }
    name.resize(name.size() * 2);  // cut short: a long path
  }
}

// UTF-8 from the wide name: a plain char path from libstdc++ here would be in the ANSI code page.
std::string ProgramShortName() {
  const std::u8string stem = ProgramPath().stem().u8string();
  return stem.empty() ? "teperino" : std::string(stem.begin(), stem.end());
}

}  // namespace platform
