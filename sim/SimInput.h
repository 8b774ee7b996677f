#pragma once
// Parsing for teperino-sim: command-line numbers and the per-frame input lines.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/KeyState.h"
#include "platform/core/Clock.h"

namespace sim {

struct FrameInput {
  std::int32_t ms = 0;
  game::KeyState keys{};
};

// The largest millisecond count the counter gives.
inline constexpr std::int64_t kMaxCounter = platform::kCounterMask;

// A whole decimal number within [low, high], or nothing.
std::optional<std::int64_t> ParseNumber(std::string_view text, std::int64_t low, std::int64_t high);

// "MS [KEY ...]": keys by name (Escape Z X Up Down Left Right) or code 0..255.
// On failure returns nothing and says why in error.
std::optional<FrameInput> ParseFrameLine(std::string_view line, std::string& error);

}  // namespace sim
