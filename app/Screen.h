#pragma once
#include <cstdint>

namespace app {

// The current screen. Values outside these five have no handler: their frames are presented empty.
enum class Screen : std::int32_t {
  Title = 0,
  Play = 1,
  Pass = 2,
  Fail = 3,
  Destroyed = 4,
};

}  // namespace app
