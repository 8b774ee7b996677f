#pragma once
// UTF-8 decoding for text drawing: a broken byte is skipped, never guessed at.
#include <cstddef>
#include <optional>
#include <string_view>

namespace platform {

// Decodes the code point starting at text[pos] and moves pos past it. On a byte that does not start a
// well-formed sequence (overlong, surrogate, beyond U+10FFFF, cut short) it moves pos by one and gives
// nullopt. Never reads past the end of text; pos must be below text.size().
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& pos);

}  // namespace platform
