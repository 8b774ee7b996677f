// What the Wine test asks of Windows itself, where no Unix tool can see:
//   windows-probe hold FILE     opens FILE for reading with no sharing, as a virus scanner or a viewer
//                               may, says "held" on stdout, and keeps it open until killed;
//   windows-probe text CAPTION  prints, in UTF-8, the text of each child of the top-level window with
//                               that caption (a message box's text, an installer page's words), one a line;
//                               exit 1 when there is no such window.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

void WriteUtf8(const std::wstring& text) {
  const int bytes =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), bytes, nullptr, nullptr);
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
}

BOOL CALLBACK PrintText(HWND child, LPARAM) {
  if (IsWindowVisible(child) == 0) return TRUE;
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(child)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(child, text.data(), static_cast<int>(text.size()))));
  if (!text.empty()) WriteUtf8(text + L"\n");
  return TRUE;
}

struct Search {
  const wchar_t* caption;
  HWND found;
};

BOOL CALLBACK FindByCaption(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<Search*>(parameter);
  wchar_t text[512] = {};
  GetWindowTextW(window, text, 512);
  if (IsWindowVisible(window) == 0 || std::wstring(text) != search->caption) return TRUE;
  search->found = window;
  return FALSE;
}

}  // namespace

int wmain(int count, wchar_t** arguments) {
  if (count == 3 && std::wstring(arguments[1]) == L"hold") {
    const HANDLE file =
        CreateFileW(arguments[2], GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    WriteUtf8(L"held\n");
    Sleep(INFINITE);
  }
  if (count == 3 && std::wstring(arguments[1]) == L"text") {
    Search search{arguments[2], nullptr};
    EnumWindows(FindByCaption, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) return 1;
    EnumChildWindows(search.found, PrintText, 0);
    return 0;
  }
  std::fputs("usage: windows-probe hold FILE | text CAPTION\n", stderr);
  return 2;
}
