// What the Wine test asks of Windows itself, where no Unix tool can see:
//   windows-probe hold FILE     opens FILE for reading with no sharing, as a virus scanner or a viewer
//                               may, says "held" on stdout, and keeps it open until killed;
//   windows-probe text CAPTION  prints, in UTF-8, the text of each child of the top-level windows with
//                               that caption, less any spaces it ends in (a message box's text, an
//                               installer page's words and folder), one a line;
//   windows-probe click CAPTION BUTTON  clicks the button of that window whose text is BUTTON, as a
//                               mouse would, whatever has the keyboard's focus;
//                               exit 1 when there is no such window.
#include <windows.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

void WriteUtf8(const std::wstring& text) {
  const int bytes =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), bytes, nullptr, nullptr);
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
}

// WM_GETTEXT, which an edit box of another process answers too, where GetWindowTextW gives only captions.
BOOL CALLBACK PrintText(HWND child, LPARAM) {
  if (IsWindowVisible(child) == 0) return TRUE;
  std::wstring text(4096, L'\0');
  DWORD_PTR length = 0;
  SendMessageTimeoutW(child, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 2000,
                      &length);
  text.resize(length);
  // A control with no text of its own (a picture, a progress bar) may answer with a noncharacter.
  if (!text.empty() && text.find(L'\xFFFF') == std::wstring::npos) WriteUtf8(text + L"\n");
  return TRUE;
}

struct Button {
  const wchar_t* text;
  HWND found;
};

BOOL CALLBACK FindButton(HWND child, LPARAM parameter) {
  auto* button = reinterpret_cast<Button*>(parameter);
  wchar_t text[512] = {};
  DWORD_PTR length = 0;
  SendMessageTimeoutW(child, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, &length);
  if (IsWindowVisible(child) == 0 || IsWindowEnabled(child) == 0 || std::wstring(text) != button->text) return TRUE;
  button->found = child;
  return FALSE;
}

// Every window with the caption: an installer's message box has its window's.
struct Search {
  const wchar_t* caption;
  std::vector<HWND> found;
};

BOOL CALLBACK FindByCaption(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<Search*>(parameter);
  wchar_t text[512] = {};
  GetWindowTextW(window, text, 512);
  std::wstring caption(text);
  while (!caption.empty() && caption.back() == L' ') caption.pop_back();  // NSIS ends its captions in one
  if (IsWindowVisible(window) == 0 || caption != search->caption) return TRUE;
  search->found.push_back(window);
  return TRUE;
}

}  // namespace

int wmain(int count, wchar_t** arguments) {
  // A view: a temporary string here makes GCC 16 warn that its destructor frees the literal (a false alarm).
  const std::wstring_view command = count > 1 ? arguments[1] : L"";
  if (count == 3 && command == L"hold") {
    const HANDLE file =
        CreateFileW(arguments[2], GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    WriteUtf8(L"held\n");
    Sleep(INFINITE);
  }
  if (count == 3 && command == L"text") {
    Search search{arguments[2], {}};
    EnumWindows(FindByCaption, reinterpret_cast<LPARAM>(&search));
    if (search.found.empty()) return 1;
    for (const HWND window : search.found) EnumChildWindows(window, PrintText, 0);
    return 0;
  }
  if (count == 4 && command == L"click") {
    Search search{arguments[2], {}};
    EnumWindows(FindByCaption, reinterpret_cast<LPARAM>(&search));
    Button button{arguments[3], nullptr};
    for (const HWND window : search.found) {
      if (button.found == nullptr) EnumChildWindows(window, FindButton, reinterpret_cast<LPARAM>(&button));
    }
    if (button.found == nullptr) return 1;
    PostMessageW(button.found, BM_CLICK, 0, 0);
    return 0;
  }
  std::fputs("usage: windows-probe hold FILE | text CAPTION | click CAPTION BUTTON\n", stderr);
  return 2;
}
