#include "platform/desktop/linux/QuitSignals.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/core/MessageText.h"
#include "platform/system/Program.h"

namespace platform {

namespace {

// How long the loops get to end the game after a quit is asked. A sanitized build closes its display
// several times slower, the more so on a loaded machine: it gets longer before it is taken for hung.
#if defined(__SANITIZE_ADDRESS__)
constexpr unsigned kQuitGraceSeconds = 5;
#else
constexpr unsigned kQuitGraceSeconds = 1;
#endif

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
  if (quitAsked == 0) alarm(kQuitGraceSeconds);
  quitAsked = 1;
}

void OnGraceOver(int) {
  WriteLineFromHandler("the display does not answer; quitting anyway");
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

void InstallQuitSignals() {
  const std::string name = OneLine(ProgramShortName());
  std::snprintf(programName, sizeof programName, "%s", name.c_str());
  Handle(SIGALRM, OnGraceOver);
  Handle(SIGINT, OnQuit);
  Handle(SIGTERM, OnQuit);
  // A display that dropped the connection (the desktop killed the client) raises SIGPIPE at the next write,
  // which would end the game silently before Xlib's handler can say why: the write fails instead.
  signal(SIGPIPE, SIG_IGN);
}

bool QuitAsked() { return quitAsked != 0; }

void RestartQuitGrace() {
  if (quitAsked != 0) alarm(kQuitGraceSeconds);
}

void DisarmQuitGrace() { alarm(0); }

void WriteLineFromHandler(const char* text) {
  WriteAll(programName, std::strlen(programName));
  WriteAll(": ", 2);
  WriteAll(text, std::strlen(text));
  WriteAll("\n", 1);
}

}  // namespace platform
