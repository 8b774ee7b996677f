#pragma once
// The two decoders behind DecodeImage. Each fills whole 8-bit rows or fails without side effects.
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

struct DecodedPixels {
  int width = 0;
  int height = 0;
  int channels = 0;  // 3 (RGB) or 4 (RGBA)
  bool hasAlpha = false;
  std::vector<std::uint8_t> bytes;  // rows of width x channels bytes, top row first
};

bool IsPng(std::span<const std::uint8_t> bytes);
bool IsJpeg(std::span<const std::uint8_t> bytes);

bool DecodePng(std::span<const std::uint8_t> bytes, DecodedPixels& out);
bool DecodeJpeg(std::span<const std::uint8_t> bytes, DecodedPixels& out);

}  // namespace platform
