#pragma once
// Paths as Windows' wide calls take them past MAX_PATH: absolute, with the "\\?\" prefix that turns off
// the 260-character limit whatever the registry says (LongPathsEnabled is off by default).
#include <string>
#include <string_view>

namespace platform {

// The extended-length form of an absolute path with backslashes, as GetFullPathNameW gives it:
// "C:\a" -> "\\?\C:\a", "\\server\share\a" -> "\\?\UNC\server\share\a"; a path already in a device
// namespace ("\\?\", "\\.\") is kept as it is, and so is anything else, which the call then refuses.
std::wstring ExtendedLengthPath(std::wstring_view full);

// A UTF-8 path, relative or absolute, with either slash, as the wide calls take it at any length; empty
// when it cannot be made absolute.
std::wstring PathForWideCalls(const std::string& utf8);

}  // namespace platform
