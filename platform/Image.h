#pragma once
// Decoded pictures: PNG through libpng, JPEG through libjpeg, recognised by content.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct Image {
  int width = 0;
  int height = 0;
  bool hasAlpha = false;
  // Held in the form the canvas blends fastest; see ImageDecode.cpp.
  std::vector<std::uint32_t> pixels;
  std::vector<std::uint8_t> rowOpaque;  // 1 where a row needs no blending
};

// nullptr for anything that is not a whole, sane PNG or JPEG.
std::unique_ptr<Image> DecodeImage(std::span<const std::uint8_t> bytes);
// Path relative to the working directory; nullptr when missing or undecodable.
std::unique_ptr<Image> LoadImageFile(const std::string& path);

}  // namespace platform
