#pragma once
// Text from outside (an environment value, the program's name) made fit for one line of a message.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Long enough for any real display name or path; a 100 kB value is not worth repeating.
inline constexpr std::size_t kMessageValueBytes = 120;

// Control characters (a newline would split the line) become '?'; past maxBytes the text is cut at a
// character boundary and ends in "...".
std::string OneLine(std::string_view text, std::size_t maxBytes = kMessageValueBytes);

}  // namespace platform
