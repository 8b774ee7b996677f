#pragma once
// Keeps libdecor's own lines about a missing plugin off stderr while SDL starts, when the game has said
// so in its own line already. SDL 3 (under sdl2-compat) opens libdecor as its Wayland driver starts on a
// compositor without server-side decorations, whatever SDL_VIDEO_WAYLAND_ALLOW_LIBDECOR says.
#include <string>
#include <string_view>

namespace platform {

// Whether a line on stderr is one of libdecor's own about its plugins.
bool IsLibdecorPluginLine(std::string_view line);

// From construction to End(), stderr goes to a file of its own; End() puts it back and writes through
// every line but libdecor's about its plugins. Nothing else is lost, only held back until then.
class LibdecorLinesHeld {
 public:
  LibdecorLinesHeld();
  ~LibdecorLinesHeld();
  LibdecorLinesHeld(const LibdecorLinesHeld&) = delete;
  LibdecorLinesHeld& operator=(const LibdecorLinesHeld&) = delete;
  void End();

 private:
  int savedStderr_ = -1;
  int held_ = -1;
};

}  // namespace platform
