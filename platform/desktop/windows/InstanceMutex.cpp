/*
 * Claims a named mutex for as long as the object lives, so that a second start with the same
 * caption finds it taken. The constructor settles the outcome once, and keeps the handle only if
 * the wait gained ownership.
 */
#include "platform/desktop/windows/InstanceMutex.h"

#include <windows.h>

#include "platform/system/windows/WideText.h"

namespace platform {

namespace {

constexpr const wchar_t* kMutexPrefix = L"Local\\teperino-";
constexpr const wchar_t* kSdlWindowClass = L"SDL_app";

std::string LastErrorLine(const char* what) {
  return std::string(what) + " failed, error " + std::to_string(GetLastError());
}

}  // namespace

std::wstring MutexName(std::string_view caption) {
  std::wstring name = WideText(caption);
  for (wchar_t& c : name) {
    if (c == L'\\') c = L'_';
  }
  return kMutexPrefix + name;
}

InstanceMutex::InstanceMutex(std::string_view caption, std::chrono::milliseconds retry) {
  // FALSE leaves a new mutex unowned, so a new and an existing one are both gained by the wait
  // below.
  HANDLE mutex = CreateMutexW(nullptr, FALSE, MutexName(caption).c_str());
  if (mutex == nullptr) {
    whyNot_ = LastErrorLine("CreateMutexW");
    return;
  }
  switch (WaitForSingleObject(mutex, static_cast<DWORD>(retry.count()))) {
    case WAIT_OBJECT_0:
    case WAIT_ABANDONED:  // its last holder was killed: nobody holds it now
      mutex_ = mutex;
      outcome_ = Outcome::Held;
      return;
    case WAIT_TIMEOUT:
      outcome_ = Outcome::AnotherCopy;
      break;
    default:
      // Read before CloseHandle below, which could replace the thread's last error.
      whyNot_ = LastErrorLine("WaitForSingleObject");
      break;
  }
  CloseHandle(mutex);
}

// Windows lets only the owning thread release a mutex, so destroy this on the thread that
// constructed it.
InstanceMutex::~InstanceMutex() {
  if (mutex_ == nullptr) return;
  ReleaseMutex(mutex_);
  CloseHandle(mutex_);
}

bool RaiseRunningCopy(std::string_view caption) {
  HWND window = FindWindowW(kSdlWindowClass, WideText(caption).c_str());
  if (window == nullptr) return false;
  if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
  SetForegroundWindow(window);
  return true;
}

}  // namespace platform
