#include "app/DataDirectory.h"

#include <system_error>

#include "app/ImageSet.h"

#ifndef TEPERINO_BINDIR_TO_DATADIR
#error "TEPERINO_BINDIR_TO_DATADIR: the data directory relative to the installed program's directory"
#endif

namespace app {

namespace {

bool HoldsPictures(const std::filesystem::path& directory) {
  std::error_code error;
  return std::filesystem::is_directory(directory / kImageDirectory, error);
}

}  // namespace

std::string FindDataDirectory(const std::filesystem::path& workingDirectory,
                              const std::filesystem::path& executable, std::string_view installedRelative) {
  if (HoldsPictures(workingDirectory)) return "";
  if (executable.empty()) return "";
  const std::filesystem::path installed =
      (executable.parent_path() / installedRelative).lexically_normal();
  if (!HoldsPictures(installed)) return "";
  std::string prefix = installed.string();
  if (prefix.back() != '/') prefix += '/';
  return prefix;
}

std::string DataDirectory() {
  std::error_code error;
  const std::filesystem::path workingDirectory = std::filesystem::current_path(error);
  // The kernel's own record of the running file: right however the program was started.
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  return FindDataDirectory(workingDirectory, error ? std::filesystem::path() : executable,
                           TEPERINO_BINDIR_TO_DATADIR);
}

}  // namespace app
