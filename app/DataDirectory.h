#pragma once
// Where the game's data tree (kImageDirectory and whatever joins it) is found. A build runs from the
// build directory, beside "リソース"; an installed copy can be started from anywhere, so it looks beside
// its own executable, at the data directory of its install prefix.
#include <filesystem>
#include <string>
#include <string_view>

namespace app {

// The prefix for the game's data paths: "" when the working directory holds the pictures, else the
// installed data directory ending in '/'. Looked up each time: the game asks once, at start.
std::string DataDirectory();

// The rule itself, with its inputs: "" when workingDirectory holds kImageDirectory, else
// (executable's directory)/installedRelative with a trailing '/' when that holds it, else "" (the
// pictures are then missing and the game draws without them, as it always has).
std::string FindDataDirectory(const std::filesystem::path& workingDirectory, const std::filesystem::path& executable,
                              std::string_view installedRelative);

}  // namespace app
