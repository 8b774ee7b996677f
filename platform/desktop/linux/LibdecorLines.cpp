/*
 * Swaps descriptor 2 for a file in memory, then passes on what gathered there line by line.
 * Working on the descriptor also catches lines that a library writes without stdio. A failed
 * set-up leaves both descriptors at -1, which End() takes as nothing to do; the same check lets
 * the destructor follow an explicit End().
 */
#include "platform/desktop/linux/LibdecorLines.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>

namespace platform {

bool IsLibdecorPluginLine(std::string_view line) {
  return line == "No plugins found, falling back on no decorations" ||
         line.starts_with("Couldn't open plugin directory: ");
}

LibdecorLinesHeld::LibdecorLinesHeld() {
  held_ = memfd_create("teperino-stderr", MFD_CLOEXEC);
  if (held_ < 0) return;
  std::fflush(stderr);
  savedStderr_ = dup(STDERR_FILENO);
  if (savedStderr_ < 0 || dup2(held_, STDERR_FILENO) < 0) {
    if (savedStderr_ >= 0) close(savedStderr_);
    close(held_);
    savedStderr_ = held_ = -1;
  }
}

LibdecorLinesHeld::~LibdecorLinesHeld() { End(); }

namespace {

void WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(fd, text.data(), text.size());
    if (n <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

void LibdecorLinesHeld::End() {
  if (savedStderr_ < 0) return;
  // Flushed before the swap back, so that buffered text passes the filter too.
  std::fflush(stderr);
  dup2(savedStderr_, STDERR_FILENO);
  close(savedStderr_);
  savedStderr_ = -1;
  std::string text;
  char buffer[4096];
  for (off_t at = 0;;) {
    const ssize_t n = pread(held_, buffer, sizeof buffer, at);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    at += n;
  }
  close(held_);
  held_ = -1;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    // A last line without a newline is taken whole: npos + 1 wraps to 0 and would never shorten
    // rest.
    const std::string_view withEnd = end == std::string_view::npos ? rest : rest.substr(0, end + 1);
    if (!IsLibdecorPluginLine(line)) WriteAll(STDERR_FILENO, withEnd);
    rest.remove_prefix(withEnd.size());
  }
}

}  // namespace platform
