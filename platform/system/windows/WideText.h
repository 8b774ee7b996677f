#pragma once
// UTF-8, the game's text, as the UTF-16 Windows' own calls take.
#include <string>
#include <string_view>

namespace platform {

std::wstring WideText(std::string_view utf8);

}  // namespace platform
