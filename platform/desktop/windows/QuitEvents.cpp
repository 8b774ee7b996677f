#include "platform/desktop/windows/QuitEvents.h"

#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace platform {

namespace {

// How long a closed console or an ending session leaves the process alive after the handler returns is
// the system's; the handler holds on this long for the loops to end the game first.
constexpr auto kEndingGrace = std::chrono::milliseconds(3000);
constexpr auto kEndingPoll = std::chrono::milliseconds(20);

std::atomic<bool> quitAsked{false};

BOOL WINAPI OnConsoleEvent(DWORD event) {
  quitAsked = true;
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) return TRUE;
  // Closed, logged off or shut down: the process is ended once this returns, so wait here; the game's own
  // end (main returning) ends this thread with it.
  const auto deadline = std::chrono::steady_clock::now() + kEndingGrace;
  while (std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(kEndingPoll);
  return TRUE;
}

}  // namespace

void InstallQuitEvents() { SetConsoleCtrlHandler(OnConsoleEvent, TRUE); }

bool QuitAsked() { return quitAsked; }

void NoteSessionEnding() { quitAsked = true; }

void LeaveAsSessionEnds() {
  quitAsked = true;
  std::fflush(nullptr);
  ExitProcess(0);
}

}  // namespace platform
