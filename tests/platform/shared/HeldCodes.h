#pragma once
// The codes a key table holds, for comparing a whole table with the keys a case expects at once.
#include <cstddef>
#include <set>

#include "game/KeyState.h"

inline std::set<int> HeldCodes(const game::KeyState& keys) {
  std::set<int> held;
  for (std::size_t code = 0; code < keys.size(); ++code) {
    if (keys[code] != 0) held.insert(static_cast<int>(code));
  }
  return held;
}
