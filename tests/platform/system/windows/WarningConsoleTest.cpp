// A warning line in a console that runs another code page than UTF-8 (cmd under code page 932): the
// console shows its Japanese folder names, not the UTF-8 bytes read as Shift-JIS.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/system/Warning.h"

namespace {

// What the console shows of the line the cursor was on and the next, without its padding.
std::wstring ShownFrom(HANDLE console, COORD start) {
  std::wstring cells(400, L' ');
  DWORD read = 0;
  ReadConsoleOutputCharacterW(console, cells.data(), static_cast<DWORD>(cells.size()), start, &read);
  cells.resize(read);
  return cells;
}

std::string Utf8(const std::wstring& wide) {
  std::string text(wide.size() * 3, '\0');
  text.resize(
      static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(),
                                                   static_cast<int>(text.size()), nullptr, nullptr)));
  return text;
}

TEST(WarningConsoleTest, AConsoleShowsTheLineWhateverItsCodePage) {
  for (const UINT codePage : {932u, 1252u, 437u}) {
    FreeConsole();
    ASSERT_NE(AllocConsole(), 0);
    ASSERT_NE(SetConsoleOutputCP(codePage), 0);
    // stderr on the console, as a program started from cmd has it.
    FILE* reopened = nullptr;
    ASSERT_EQ(freopen_s(&reopened, "CONOUT$", "w", stderr), 0);
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(console, INVALID_HANDLE_VALUE);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    ASSERT_NE(GetConsoleScreenBufferInfo(console, &info), 0);
    platform::WarnLine("pictures not loaded from リソース/画像/: aozora.png; é");
    const std::wstring shown = ShownFrom(console, info.dwCursorPosition);
    EXPECT_NE(shown.find(L"pictures not loaded from リソース/画像/: aozora.png; é"), std::wstring::npos)
        << "code page " << codePage << ": " << Utf8(shown);
    CloseHandle(console);
  }
  FreeConsole();
}

}  // namespace
