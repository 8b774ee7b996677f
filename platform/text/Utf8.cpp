/*
 * Decodes UTF-8 one code point a call: the lead byte gives the length and the smallest value
 * allowed, each continuation byte adds six bits, and pos passes the whole sequence only once the
 * value is accepted.
 */
#include "platform/text/Utf8.h"

namespace platform {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xc0) == 0x80; }

}  // namespace

std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  std::size_t length = 0;
  char32_t value = 0;
  char32_t smallest = 0;  // anything below this is an overlong encoding
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xe0) == 0xc0) {
    length = 2;
    value = lead & 0x1fU;
    smallest = 0x80;
  } else if ((lead & 0xf0) == 0xe0) {
    length = 3;
    value = lead & 0x0fU;
    smallest = 0x800;
  } else if ((lead & 0xf8) == 0xf0) {
    length = 4;
    value = lead & 0x07U;
    smallest = 0x10000;
  } else {
    ++pos;
    return std::nullopt;
  }
  if (text.size() - pos < length) {
    ++pos;
    return std::nullopt;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[pos + i]);
    if (!IsContinuation(byte)) {
      // One byte only, not i: the byte that broke the sequence may itself start a character.
      ++pos;
      return std::nullopt;
    }
    // For E3 81 82 value goes 0x3, 0xC1, 0x3042.
    value = (value << 6) | (byte & 0x3fU);
  }
  if (value < smallest || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff)) {
    ++pos;
    return std::nullopt;
  }
  pos += length;
  return value;
}

}  // namespace platform
