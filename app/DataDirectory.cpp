#include "app/DataDirectory.h"

#include <system_error>

#include "app/ImageSet.h"
#include "platform/system/Program.h"

#ifndef TEPERINO_BINDIR_TO_DATADIR
#error "TEPERINO_BINDIR_TO_DATADIR: the data directory relative to the installed program's directory"
#endif

namespace app {

namespace {

// Our paths are UTF-8; a plain char path is read in the ANSI code page where the OS's paths are wide.
std::filesystem::path Utf8Path(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

bool HoldsPictures(const std::filesystem::path& directory) {
  std::error_code error;
  return std::filesystem::is_directory(directory / Utf8Path(kImageDirectory), error);
}

}  // namespace

std::string FindDataDirectory(const std::filesystem::path& workingDirectory, const std::filesystem::path& executable,
                              std::string_view installedRelative) {
  if (HoldsPictures(workingDirectory)) return "";
  if (executable.empty()) return "";
  const std::filesystem::path installed = (executable.parent_path() / Utf8Path(installedRelative)).lexically_normal();
  if (!HoldsPictures(installed)) return "";
  // With '/' between the names on every OS, as the paths joined to it have.
  const std::u8string generic = installed.generic_u8string();
  std::string prefix(generic.begin(), generic.end());
  if (prefix.back() != '/') prefix += '/';
  return prefix;
}

std::string DataDirectory() {
  std::error_code error;
  const std::filesystem::path workingDirectory = std::filesystem::current_path(error);
  return FindDataDirectory(workingDirectory, platform::ProgramPath(), TEPERINO_BINDIR_TO_DATADIR);
}

}  // namespace app
