#pragma once
// What a start that could not load some of its pictures, or its face, tells a player who has no stderr to
// read (Windows' message box): what is missing, where it looked, and what to do. The usual causes are an
// exe started without its folder (from inside the zip, or copied to the desktop), a partial extraction,
// or a "Start in" folder with pictures of its own.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct StartFindings {
  int picturesAsked = 0;
  int picturesLoaded = 0;
  std::string picturesLookedIn;              // the folder the first picture not found was looked for in
  std::string unusableFace;                  // the face file missing or unreadable; empty when the face draws
  std::vector<std::string> missingPictures;  // the file names of those not loaded, in the order asked
};

// Empty when every picture asked for loaded and the face draws.
std::string StartNotice(const StartFindings& findings, std::string_view caption, std::string_view program);

}  // namespace platform
