#pragma once
// The one way the game warns: a line on stderr after the program's name.
#include <string_view>

namespace platform {

// One line on stderr after the program's name, both made one line (OneLine).
void WarnLine(std::string_view line);

}  // namespace platform
