#pragma once
// The busy play frame drawn over and over for a clock, natively and in the page alike.
#include <cstdint>

#include "bench/GamePlayFrame.h"
#include "platform/canvas/Canvas.h"

namespace bench {

// As Google Benchmark's DoNotOptimize and ClobberMemory: the frame's pixels count as used.
inline void KeepFrame(const platform::Canvas& canvas) {
  const std::uint32_t* pixels = canvas.Pixels().data();
  asm volatile("" : : "r"(pixels) : "memory");
}

inline void DrawFrames(GamePlayFrame& frame, int frames) {
  for (int i = 0; i < frames; ++i) {
    frame.Draw();
    KeepFrame(frame.Frame());
  }
}

}  // namespace bench
