#pragma once
// What the X server's news means for the game's window: the errors and events that reach our handlers.
// Closed ends the game as the close button does (exit 0, nothing said); Ignore drops it; NotOurs passes
// it on to the handler that was there before (Xlib's own prints it and exits). A lost connection is not
// news of this kind: Xlib's I/O handler ends the game with "display connection lost".
namespace platform {

enum class WindowFate { NotOurs, Ignore, Closed };

// Our window as the X handlers know it: its id (0 until it exists), whether it is known destroyed, and
// where the GLX extension's requests and errors are numbered (0 when the server has no GLX).
struct WatchedWindow {
  unsigned long id = 0;
  bool destroyed = false;
  int glxRequest = 0;
  int glxFirstError = 0;
};

// An X protocol error, by its code, the major opcode of the request that caused it, and its resource.
WindowFate FateOfXError(int errorCode, int requestCode, unsigned long resource, const WatchedWindow& window);

// An X event, by its type and the window it is about.
WindowFate FateOfXEvent(int type, unsigned long about, const WatchedWindow& window);

}  // namespace platform
