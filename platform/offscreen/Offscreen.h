#pragma once
// Offscreen: no window at all. Keys, clock, waits and presents come from the caller, so that tests and
// tools run the whole game with a script and read every frame it shows. StartOffscreen takes the place of
// Start (Platform.h); the rest of the game's calls are the same.
#include <cstdint>
#include <functional>
#include <span>

#include "platform/canvas/Colour.h"
#include "platform/text/GlyphBox.h"

namespace platform {

class Canvas;

struct OffscreenHooks {
  std::function<void(std::span<std::uint8_t, 256>)> sampleKeys;  // empty: nothing held
  std::function<std::int32_t()> clock;                           // empty: a counter that only Wait advances
  std::function<void(int)> wait;                                 // empty: advances that counter
  std::function<void(const Canvas&)> present;                    // sees every presented frame
  std::function<int()> processMessages;                          // empty: always 0
  std::function<void(const GlyphBox&, Colour)> glyphDrawn;       // sees each glyph drawn, and its colour
};

// No window; keys, clock, waits and presents come from the hooks. 0, or -1 when already started.
int StartOffscreen(OffscreenHooks hooks);

}  // namespace platform
