#pragma once
// SIGINT and SIGTERM for the window, in place of SDL's handlers: a quit is noted for the event loops to
// see, and a grace later (a second) the process leaves by itself if they never got to it (a display that stopped
// answering holds the game inside Xlib, where no loop runs). Installed before SDL starts, so that SDL keeps
// its hands off both signals. SIGPIPE is ignored: a write to a display that hung up fails, and the
// connection's own handler says so. Only the window's process needs this; the offscreen game has no display.
#include <string_view>

namespace platform {

// How long the loops get to end the game after a quit is asked. A slower build (the tests' sanitized one)
// or a loaded machine may ask for longer, in whole seconds, through the variable.
inline constexpr unsigned kQuitGraceSeconds = 1;
inline constexpr const char* kQuitGraceVariable = "TEPERINO_QUIT_GRACE_SECONDS";
// The variable's value read: a whole number of seconds from 1 to 60, or else the usual second.
unsigned QuitGraceSeconds(std::string_view value);

// Status and line when the game had to leave without its loops: the display held it.
inline constexpr int kQuitAnywayExitCode = 1;

void InstallQuitSignals();
bool QuitAsked();
// The loops have seen the quit and the window is being taken down: its teardown gets a grace of its own, so
// that a loaded machine's slow reaction does not leave it too little to close the display.
void RestartQuitGrace();
// The display is closed: nothing left can hold the process, so the rest of its exit is not timed.
void DisarmQuitGrace();

// Writes "<program>: <text>" and a newline to stderr with async-signal-safe calls only, for the handlers
// that end the process from wherever it is; the name was made one line when the signals were installed.
void WriteLineFromHandler(const char* text);

}  // namespace platform
