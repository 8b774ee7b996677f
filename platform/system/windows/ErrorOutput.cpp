#include <io.h>
#include <windows.h>

#include <cstdio>

#include "platform/system/ErrorOutput.h"
#include "platform/system/windows/WideText.h"

namespace platform {

// A console shows bytes in its own code page (932 in a Japanese cmd), which UTF-8 is not: its characters
// go as characters. A pipe or a file gets UTF-8, as everything else here writes.
void WriteToStderr(const std::string& utf8) {
  std::fflush(stderr);
  const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stderr)));
  // GetConsoleMode would want read access, which a CONOUT$ opened for writing alone has not: a character
  // device that takes WriteConsoleW is a console, and the NUL device refuses it.
  if (handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_CHAR) {
    const std::wstring wide = WideText(utf8);
    DWORD written = 0;
    if (WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) != 0) return;
  }
  std::fputs(utf8.c_str(), stderr);
  std::fflush(stderr);  // msvcrt buffers it into a pipe: the line would wait for the exit
}

}  // namespace platform
