#pragma once
// Decoded pictures: PNG through libpng, JPEG through libjpeg, recognised by content.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

// No picture of the game comes near this; anything larger is refused before it is allocated.
inline constexpr int kMaxImageSide = 2048;

// Pixels of one row that draw the same way; the gaps between runs are fully transparent.
struct ImageRun {
  std::uint16_t start = 0;
  std::uint16_t length = 0;
  bool opaque = false;  // otherwise every pixel of the run is blended by its alpha
};

struct Image {
  int width = 0;
  int height = 0;
  bool hasAlpha = false;
  // Held in the form the canvas blends fastest: colour ready to copy onto the canvas, alpha beside it.
  std::vector<std::uint32_t> pixels;    // 0x00RRGGBB
  std::vector<std::uint8_t> alpha;      // without an alpha channel: 0 for pure black, 255 for the rest
  std::vector<std::uint8_t> rowOpaque;  // 1 where a row needs no blending
  std::vector<ImageRun> runs;           // row y's runs are runs[rowRuns[y]] up to runs[rowRuns[y + 1]]
  std::vector<std::uint32_t> rowRuns;
};

// nullptr for anything that is not a whole, sane PNG or JPEG.
std::unique_ptr<Image> DecodeImage(std::span<const std::uint8_t> bytes);
// Path relative to the working directory; nullptr when missing or undecodable.
std::unique_ptr<Image> LoadImageFile(const std::string& path);

// An image from 0xAARRGGBB pixels, row by row. Without hasAlpha the alpha bytes are ignored and pure
// black is the transparent colour. nullptr when the sizes do not match or exceed kMaxImageSide.
std::unique_ptr<Image> MakeImage(int width, int height, bool hasAlpha, std::span<const std::uint32_t> argb);

// True when every table of the image matches its size; the canvas draws nothing of any other image.
bool IsDrawable(const Image& image);

}  // namespace platform
