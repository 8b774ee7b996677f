#pragma once
// What a start that found none of its pictures, or no face to draw its text with, tells a player who has
// no stderr to read (Windows' message box): what is missing, where it looked, and what to do. The usual
// cause is an exe started without its folder: from inside the zip, or copied to the desktop.
#include <string>
#include <string_view>

namespace platform {

struct StartFindings {
  int picturesAsked = 0;
  int picturesLoaded = 0;
  std::string picturesLookedIn;  // the folder the first picture not found was looked for in
  std::string unusableFace;      // the face file missing or unreadable; empty when the face draws
};

// Empty when the start found some picture (a missing few are only told on stderr) and a usable face.
std::string StartNotice(const StartFindings& findings, std::string_view caption, std::string_view program);

}  // namespace platform
