/*
 * Turns SIGINT and SIGTERM into a flag for the loops to poll, backed by an alarm that ends the
 * process if they never get to it. A process has a single alarm, and each alarm() call replaces
 * the time left on it. So RestartQuitGrace counts the full grace anew, and DisarmQuitGrace cancels
 * it with 0.
 */
#include "platform/desktop/linux/QuitSignals.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/core/Environment.h"
#include "platform/core/MessageText.h"
#include "platform/system/Program.h"

namespace platform {

namespace {

constexpr unsigned kLongestQuitGraceSeconds = 60;

// Read once at install, before any handler can run.
unsigned quitGraceSeconds = kQuitGraceSeconds;
volatile sig_atomic_t quitAsked = 0;
char programName[kMessageValueBytes + 8] = "teperino";

void WriteAll(const char* text, std::size_t length) {
  while (length > 0) {
    const ssize_t written = ::write(STDERR_FILENO, text, length);
    if (written <= 0) return;
    text += written;
    length -= static_cast<std::size_t>(written);
  }
}

void OnQuit(int) {
  // Only the first signal starts the clock; otherwise repeated Ctrl+C would keep putting the end
  // off.
  if (quitAsked == 0) alarm(quitGraceSeconds);
  quitAsked = 1;
}

void OnGraceOver(int) {
  WriteLineFromHandler("the display does not answer; quitting anyway");
  // Skips destructors and atexit handlers, which could wait on the same stuck display.
  _exit(kQuitAnywayExitCode);
}

void Handle(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

}  // namespace

unsigned QuitGraceSeconds(std::string_view value) {
  unsigned seconds = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
  // The whole text must be a number: "5s" stops at the s and gives the default, as does "90" below
  // for being over 60.
  if (error != std::errc{} || end != value.data() + value.size()) return kQuitGraceSeconds;
  return seconds >= 1 && seconds <= kLongestQuitGraceSeconds ? seconds : kQuitGraceSeconds;
}

void InstallQuitSignals() {
  quitGraceSeconds = QuitGraceSeconds(EnvironmentValue(kQuitGraceVariable));
  const std::string name = OneLine(ProgramShortName());
  std::snprintf(programName, sizeof programName, "%s", name.c_str());
  // Set before the two handlers that arm the alarm: an unhandled SIGALRM would end the process
  // without its line.
  Handle(SIGALRM, OnGraceOver);
  Handle(SIGINT, OnQuit);
  Handle(SIGTERM, OnQuit);
  // A display that dropped the connection (the desktop killed the client) raises SIGPIPE at the next write,
  // which would end the game silently before Xlib's handler can say why: the write fails instead.
  signal(SIGPIPE, SIG_IGN);
}

bool QuitAsked() { return quitAsked != 0; }

void RestartQuitGrace() {
  // An ordinary close, with no signal before it, stays untimed.
  if (quitAsked != 0) alarm(quitGraceSeconds);
}

void DisarmQuitGrace() { alarm(0); }

void WriteLineFromHandler(const char* text) {
  WriteAll(programName, std::strlen(programName));
  WriteAll(": ", 2);
  WriteAll(text, std::strlen(text));
  WriteAll("\n", 1);
}

}  // namespace platform
