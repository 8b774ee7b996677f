#pragma once
// A short fingerprint of a frame, for comparing frames made in two places (the browser's and the native
// replay of its keys and clock) without moving the pixels themselves.
#include <cstdint>
#include <span>

#include "platform/canvas/Canvas.h"

namespace platform {

// 64-bit FNV-1a over the 640x480 pixels' red, green and blue, row by row.
std::uint64_t FrameHash(const Canvas& canvas);
// The same over pixels held elsewhere as 0x00RRGGBB (the page's canvas, read back).
std::uint64_t FrameHash(std::span<const std::uint32_t> pixels);

}  // namespace platform
