#pragma once
// The software back buffer: every drawing operation of the game, pixel for pixel.
// Pixels are XRGB8888 (0x00RRGGBB); nothing here knows SDL.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/canvas/Colour.h"

namespace platform {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

struct Image;

class Canvas {
 public:
  explicit Canvas(int width = kScreenWidth, int height = kScreenHeight);

  int Width() const { return width_; }
  int Height() const { return height_; }
  std::span<const std::uint32_t> Pixels() const {
    Settle();
    return pixels_;
  }
  std::uint32_t Pixel(int x, int y) const {
    Settle();
    return pixels_[static_cast<std::size_t>(y * width_ + x)];
  }

  void Clear(Colour colour);
  // Natural size, top-left at (x, y).
  void DrawImage(int x, int y, const Image& image, bool transparent);
  // Whole image scaled onto [x1, x2) x [y1, y2); an empty rectangle draws nothing.
  void DrawStretchedImage(int x1, int y1, int x2, int y2, const Image& image, bool transparent);
  // Natural size, top-left at (x - w/2, y - h/2).
  void DrawCentredImage(int x, int y, const Image& image, bool transparent);
  // Midpoint circle: rows y - r to y + r, the middle row spanning x - r to x + r.
  void FillCircle(int x, int y, int radius, Colour colour);
  // Pixels x to x + length - 1 of row y, clipped; text and circles are made of these.
  void FillSpan(int x, int y, int length, Colour colour);

 private:
  // A clear waits until the canvas is next looked at or drawn on: the play screen's background covers the
  // whole canvas opaquely right after the frame's clear, and then the clear need never be done.
  void Settle() const {
    if (clearPending_) FinishClear();
  }
  void FinishClear() const;
  // Wide coordinates, so that no sum of a position and a size can overflow before clipping.
  void Blit(std::int64_t x, std::int64_t y, const Image& image, bool transparent);
  void FillRow(std::int64_t left, std::int64_t right, std::int64_t y, Colour colour);
  std::uint32_t* Row(std::int64_t y) { return pixels_.data() + y * width_; }

  int width_;
  int height_;
  mutable std::vector<std::uint32_t> pixels_;
  mutable bool clearPending_ = false;
  Colour clearColour_ = 0;
  std::vector<std::int32_t> columnMap_;  // source column of each drawn column of a stretched image
};

// Writes the canvas as an 8-bit RGB PNG; false when the file cannot be written.
bool SavePng(const Canvas& canvas, const std::string& path);

}  // namespace platform
