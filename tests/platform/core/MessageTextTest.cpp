/*
 * Checks that OneLine turns any text into one bounded line: control characters become question
 * marks and long text is cut between UTF-8 characters.
 */
#include "platform/core/MessageText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::OneLine;

struct LineCase {
  const char* what;
  std::string text;
  std::size_t maxBytes;
  std::string line;
};

TEST(OneLine, ControlCharactersReplacedLongTextCutAtACharacter) {
  // The limit counts bytes of kept text, without the dots, so 11 bytes at limit 10 return 13. At
  // limit 4 the cut falls inside bytes 2 to 4 and backs up to 2.
  const LineCase cases[] = {
      {"plain", ":0", 10, ":0"},
      {"empty", "", 10, ""},
      {"exactly the limit", "abcdefghij", 10, "abcdefghij"},
      {"one over", "abcdefghijk", 10, "abcdefghij..."},
      {"a newline would split the line", "tep\nerino", 20, "tep?erino"},
      {"carriage return, tab, escape, delete", "a\rb\tc\x1b[2Jd\x7f", 20, "a?b?c?[2Jd?"},
      {"Japanese kept whole", "テペリノ", 20, "テペリノ"},
      {"cut inside a three-byte character backs up to its start", "ab\xe3\x83\x86\xe3\x83\x9a", 4, "ab..."},
      {"cut right after a character", "ab\xe3\x83\x86\xe3\x83\x9a", 5, "ab\xe3\x83\x86..."},
      {"a 100 kB value", std::string(100000, 'x'), 120, std::string(120, 'x') + "..."},
  };
  for (const LineCase& c : cases) EXPECT_EQ(OneLine(c.text, c.maxBytes), c.line) << c.what;
}

}  // namespace
