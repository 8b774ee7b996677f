#pragma once
// Offscreen: no window at all. Keys, clock, waits and presents come from the caller, so that tests and
// tools run the whole game with a script and read every frame it shows.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "platform/Window.h"

namespace platform {

struct OffscreenHooks {
  std::function<void(std::span<std::uint8_t, 256>)> sampleKeys;  // empty: nothing held
  std::function<std::int32_t()> clock;                          // empty: a counter that only Wait advances
  std::function<void(int)> wait;                                // empty: advances that counter
  std::function<void(const Canvas&)> present;                   // sees every presented frame
  std::function<int()> processMessages;                         // empty: always 0
};

// Becomes the millisecond counter's source until the window goes.
std::unique_ptr<Window> OpenOffscreenWindow(OffscreenHooks hooks);

}  // namespace platform
