#pragma once
// The ways Windows asks a program to end that are not its window's close: Ctrl+C, Ctrl+Break or a closed
// console (when started from one), and the end of the session (log off, shut down). Each is noted for the
// event loops to see, and the game ends as if its window had been closed, with status 0.
namespace platform {

// Once, before SDL starts: the console's handler.
void InstallQuitEvents();
bool QuitAsked();

// From the window's procedure: the session asks whether it may end, and then says that it does.
void NoteSessionEnding();
// Windows ends the process once the window has answered WM_ENDSESSION: it leaves now, with status 0.
[[noreturn]] void LeaveAsSessionEnds();

}  // namespace platform
