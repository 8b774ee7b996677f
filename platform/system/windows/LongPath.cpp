#include "platform/system/windows/LongPath.h"

#include <windows.h>

#include "platform/system/windows/WideText.h"

namespace platform {

std::wstring ExtendedLengthPath(std::wstring_view full) {
  if (full.starts_with(LR"(\\?\)") || full.starts_with(LR"(\\.\)")) return std::wstring(full);
  if (full.starts_with(LR"(\\)")) return LR"(\\?\UNC\)" + std::wstring(full.substr(2));
  const bool drive = full.size() >= 3 && full[1] == L':' && full[2] == L'\\' &&
                     ((full[0] >= L'A' && full[0] <= L'Z') || (full[0] >= L'a' && full[0] <= L'z'));
  return drive ? LR"(\\?\)" + std::wstring(full) : std::wstring(full);
}

// GetFullPathNameW takes long paths itself, and does what "\\?\" would not: the current folder, "." and
// "..", and forward slashes.
std::wstring PathForWideCalls(const std::string& utf8) {
  const std::wstring wide = WideText(utf8);
  if (wide.empty()) return {};
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) return {};
    if (length < full.size()) {
      full.resize(length);
      return ExtendedLengthPath(full);
    }
    full.resize(length);  // the size it needs, with its NUL
  }
}

}  // namespace platform
