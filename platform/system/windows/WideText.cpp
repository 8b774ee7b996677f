/*
 * The first call, given no buffer, only counts the UTF-16 units; the second fills a string of that
 * size. A zero length would fail, hence the early return.
 */
#include "platform/system/windows/WideText.h"

#include <windows.h>

namespace platform {

std::wstring WideText(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int length = static_cast<int>(utf8.size());
  const int wide = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
  if (wide <= 0) return {};
  std::wstring text(static_cast<std::size_t>(wide), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, text.data(), wide);
  return text;
}

}  // namespace platform
