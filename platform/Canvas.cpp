/*
 * Fills a row-major pixel buffer, either whole or one clipped horizontal span at a time.
 */
#include "platform/Canvas.h"

#include <algorithm>

namespace platform {

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

void Canvas::Clear(Colour colour) { std::fill(pixels_.begin(), pixels_.end(), colour); }

void Canvas::FillSpan(int x, int y, int length, Colour colour) {
  if (y < 0 || y >= height_) return;
  const int left = std::max(x, 0);
  const int right = std::min(x + length, width_);
  // Also catches a zero or negative length and a span wholly off either side, which would give
  // std::fill a reversed range.
  if (left >= right) return;
  auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
  std::fill(row + left, row + right, colour);
}

}  // namespace platform
