/*
 * Checks UTF-8 decoding by walking NextCodePoint over whole strings. Decode calls it until the
 * position reaches the end of the view and collects the code points returned. The tests compare
 * that with the expected text, where broken bytes leave nothing behind.
 */
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::u32string Decode(std::string_view text) {
  std::u32string decoded;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t before = pos;
    const auto codePoint = platform::NextCodePoint(text, pos);
    // Every call has to move forward, even one that returns nothing, since that is what ends this
    // loop.
    EXPECT_GT(pos, before);
    EXPECT_LE(pos, text.size());
    if (codePoint) decoded += *codePoint;
  }
  return decoded;
}

TEST(NextCodePoint, DecodesWellFormedTextAndSkipsEveryBrokenByte) {
  struct Case {
    const char* what;
    std::string text;
    std::u32string expected;
  };
  // A bad lead byte costs only itself: after 0xc3 the letter a is no continuation byte, so it is
  // decoded on its own.
  const Case cases[] = {
      {"ascii", "score : 60", U"score : 60"},
      {"kana and kanji", "ム成績", U"ム成績"},
      {"four bytes", "\xf0\x9f\x98\x80", U"\U0001F600"},
      {"highest code point", "\xf4\x8f\xbf\xbf", U"\U0010FFFF"},
      {"beyond U+10FFFF", "a\xf4\x90\x80\x80z", U"az"},
      {"overlong slash", "a\xc0\xafz", U"az"},
      {"overlong three bytes", "a\xe0\x80\xafz", U"az"},
      {"overlong four bytes", "a\xf0\x8f\xbf\xbfz", U"az"},
      {"surrogate", "a\xed\xa0\x80z", U"az"},
      {"lone continuation",
       "\x80\xbf"
       "a",
       U"a"},
      {"never a lead byte",
       "\xf8\xfe\xff"
       "a",
       U"a"},
      {"lead before a plain letter keeps the letter",
       "\xc3"
       "a",
       U"a"},
      {"three-byte lead before kana keeps the kana",
       "\xe3"
       "ム",
       U"ム"},
      {"cut short at the end", "a\xe3\x83", U"a"},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.text), c.expected) << c.what;
}

TEST(NextCodePoint, StopsAtTheEndOfTheViewNotTheBuffer) {
  const std::string buffer = "a\xe3\x83\xa0";  // "aム"
  // The byte that completes the kana lies just past the view.
  EXPECT_EQ(Decode(std::string_view(buffer).substr(0, 3)), U"a");
}

}  // namespace
