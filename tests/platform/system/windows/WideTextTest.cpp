/*
 * Checks the conversion of UTF-8 text to UTF-16 units, one table row at a time. Each row goes in
 * as a view with its own length, and the result must match the wide text exactly.
 */
#include "platform/system/windows/WideText.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using platform::WideText;

struct WideCase {
  const char* what;
  std::string_view utf8;
  std::wstring_view wide;  // spelt in UTF-16 code units, not left to the compiler's reading of the source
};

TEST(WideText, EveryUtf8CodePointBecomesItsUtf16Units) {
  using namespace std::string_view_literals;
  // The sv suffix keeps a literal's full length, so the row with a NUL has three units and not
  // one. The shortened view takes 6 of 12 bytes, which is two characters.
  const WideCase cases[] = {
      {"empty", ""sv, L""sv},
      {"ASCII", "teperino"sv, L"teperino"sv},
      {"the caption, three bytes a character", "テペリノ"sv, L"\u30C6\u30DA\u30EA\u30CE"sv},
      {"the operators' symbols", "∇ x→+∞"sv, L"\u2207 x\u2192+\u221E"sv},
      {"beyond the BMP: a surrogate pair", "𝑥"sv, L"\xD835\xDC65"sv},
      {"a NUL inside is text too: the length is the view's", "a\0b"sv, L"a\0b"sv},
      {"a view that ends before its buffer does", "テペリノ"sv.substr(0, 6), L"\u30C6\u30DA"sv},
      {"a byte that is no UTF-8 becomes U+FFFD, the rest kept", "a\377b"sv, L"a\uFFFDb"sv},
  };
  for (const WideCase& c : cases) {
    EXPECT_EQ(WideText(c.utf8), std::wstring(c.wide)) << c.what;
  }
}

}  // namespace
