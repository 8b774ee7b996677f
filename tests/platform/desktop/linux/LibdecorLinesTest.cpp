/*
 * Checks which stderr lines count as libdecor's plugin complaints, and that holding stderr back
 * drops just those. The first test puts single lines to IsLibdecorPluginLine. The second points
 * stderr at a memory file through StderrCaught, writes while a LibdecorLinesHeld lives, and
 * compares the file before and after End().
 */
#include "platform/desktop/linux/LibdecorLines.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

using platform::IsLibdecorPluginLine;
using platform::LibdecorLinesHeld;

TEST(LibdecorLinesTest, OnlyLibdecorsOwnPluginLinesAreItsOwn) {
  struct Case {
    const char* line;
    bool libdecors;
  };
  // A known text behind a prefix, or cut short, must not match.
  for (const Case& c : {
           Case{"No plugins found, falling back on no decorations", true},
           Case{"Couldn't open plugin directory: No such file or directory", true},
           Case{"Couldn't open plugin directory: Permission denied", true},
           Case{"teperino: no title bar on Wayland without a decoration plugin; install libdecor-0-plugin-1-cairo",
                false},
           Case{"warning: No plugins found, falling back on no decorations", false},
           Case{"No plugins found", false},
           Case{"", false},
       }) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(IsLibdecorPluginLine(c.line), c.libdecors);
  }
}

// stderr pointed at a file of the test's own while a case runs, so that what comes through can be read.
class StderrCaught {
 public:
  StderrCaught() : file_(memfd_create("caught-stderr", 0)), saved_(dup(STDERR_FILENO)) {
    // Flushed before the switch, so that text still buffered goes to the old stderr and not into
    // the caught file.
    std::fflush(stderr);
    dup2(file_, STDERR_FILENO);
  }
  ~StderrCaught() {
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    close(file_);
  }
  StderrCaught(const StderrCaught&) = delete;
  StderrCaught& operator=(const StderrCaught&) = delete;
  std::string Text() const {
    std::fflush(stderr);
    std::string text;
    char buffer[256];
    for (off_t at = 0;;) {
      // Reads at an offset of its own: the duplicated descriptor shares file_'s position, so a
      // plain read would move the place where stderr writes next.
      const ssize_t n = pread(file_, buffer, sizeof buffer, at);
      if (n <= 0) return text;
      text.append(buffer, static_cast<std::size_t>(n));
      at += n;
    }
  }

 private:
  int file_;
  int saved_;
};

TEST(LibdecorLinesTest, HeldLinesComeBackInOrderButLibdecorsPluginLines) {
  const StderrCaught caught;
  std::fputs("before\n", stderr);
  {
    LibdecorLinesHeld held;
    std::fputs("Couldn't open plugin directory: No such file or directory\n", stderr);
    std::fputs("SDL: something else\n", stderr);
    std::fputs("No plugins found, falling back on no decorations\n", stderr);
    // Without a newline, to check that End() also lets through a line still unfinished.
    std::fputs("a last line, unended", stderr);
    EXPECT_EQ(caught.Text(), "before\n") << "held back until End()";
    held.End();
    std::fputs("\nafter\n", stderr);
    held.End();  // a second End() changes nothing
  }
  EXPECT_EQ(caught.Text(), "before\nSDL: something else\na last line, unended\nafter\n");
}

}  // namespace
