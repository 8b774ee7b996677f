#include "platform/canvas/Canvas.h"

#include <algorithm>
#include <cstring>

#include "platform/canvas/Blend.h"
#include "platform/canvas/BlendSpan.h"
#include "platform/canvas/Image.h"

namespace platform {

namespace {

// Fills by doubling copies: the library's copy is vectorised where a plain fill loop often is not, and a
// whole-frame clear is a large part of every frame.
void FillPixels(std::uint32_t* pixels, std::size_t count, Colour colour) {
  constexpr std::size_t kSeed = 64;
  const std::size_t seeded = std::min(count, kSeed);
  std::fill(pixels, pixels + seeded, colour);
  for (std::size_t filled = seeded; filled < count;) {
    const std::size_t chunk = std::min(filled, count - filled);
    std::memcpy(pixels + filled, pixels, chunk * sizeof(std::uint32_t));
    filled += chunk;
  }
}

// Columns [first, last) of source row y onto destination, which holds the canvas pixel of column first.
// Opaque runs are straight copies; only the pixels of blended runs cost a blend.
void BlendRow(std::uint32_t* destination, const Image& image, std::int64_t y, std::int64_t first, std::int64_t last) {
  const std::uint32_t* source = image.pixels.data() + y * image.width;
  const std::uint8_t* alpha = image.alpha.data() + y * image.width;
  const ImageRun* run = image.runs.data() + image.rowRuns[static_cast<std::size_t>(y)];
  const ImageRun* end = image.runs.data() + image.rowRuns[static_cast<std::size_t>(y) + 1];
  for (; run != end && run->start < last; ++run) {
    const std::int64_t begin = std::max<std::int64_t>(run->start, first);
    const std::int64_t stop = std::min<std::int64_t>(run->start + run->length, last);
    if (begin >= stop) continue;
    std::uint32_t* out = destination + (begin - first);
    if (run->opaque) {
      std::memcpy(out, source + begin, static_cast<std::size_t>(stop - begin) * sizeof(std::uint32_t));
      continue;
    }
    BlendSpan(out, source + begin, alpha + begin, static_cast<std::size_t>(stop - begin));
  }
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

void Canvas::Clear(Colour colour) {
  clearPending_ = true;
  clearColour_ = colour;
}

void Canvas::FinishClear() const {
  clearPending_ = false;
  FillPixels(pixels_.data(), pixels_.size(), clearColour_);
}

void Canvas::FillSpan(int x, int y, int length, Colour colour) {
  Settle();
  if (y < 0 || y >= height_) return;
  // In 64 bits, so that a span reaching past INT_MAX clips instead of wrapping.
  const std::int64_t left = std::max<std::int64_t>(x, 0);
  const std::int64_t right = std::min<std::int64_t>(std::int64_t{x} + length, width_);
  if (left >= right) return;
  auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
  std::fill(row + static_cast<std::ptrdiff_t>(left), row + static_cast<std::ptrdiff_t>(right), colour);
}

void Canvas::FillRow(std::int64_t left, std::int64_t right, std::int64_t y, Colour colour) {
  Settle();
  if (y < 0 || y >= height_) return;
  left = std::max<std::int64_t>(left, 0);
  right = std::min<std::int64_t>(right, width_);
  if (left >= right) return;
  FillPixels(Row(y) + left, static_cast<std::size_t>(right - left), colour);
}

void Canvas::DrawImage(int x, int y, const Image& image, bool transparent) { Blit(x, y, image, transparent); }

void Canvas::DrawCentredImage(int x, int y, const Image& image, bool transparent) {
  Blit(std::int64_t{x} - image.width / 2, std::int64_t{y} - image.height / 2, image, transparent);
}

void Canvas::Blit(std::int64_t x, std::int64_t y, const Image& image, bool transparent) {
  if (!IsDrawable(image)) return;
  const std::int64_t left = std::max<std::int64_t>(x, 0);
  const std::int64_t right = std::min<std::int64_t>(x + image.width, width_);
  const std::int64_t top = std::max<std::int64_t>(y, 0);
  const std::int64_t bottom = std::min<std::int64_t>(y + image.height, height_);
  if (left >= right || top >= bottom) return;
  if (clearPending_) {
    const bool coversAll = left == 0 && top == 0 && right == width_ && bottom == height_;
    const bool opaque = !transparent || std::all_of(image.rowOpaque.begin(), image.rowOpaque.end(),
                                                    [](std::uint8_t rowOpaque) { return rowOpaque != 0; });
    if (coversAll && opaque) {
      clearPending_ = false;
    } else {
      FinishClear();
    }
  }
  const std::int64_t first = left - x;
  const std::int64_t last = right - x;
  const auto rowBytes = static_cast<std::size_t>(right - left) * sizeof(std::uint32_t);
  // Where the image is as wide as the canvas and at its left edge, copied rows that follow each other are
  // one block in both: one copy for them all (a background is one copy, not 480).
  const bool wholeRows = x == 0 && image.width == width_;
  const auto copied = [&](std::int64_t row) {
    return !transparent || image.rowOpaque[static_cast<std::size_t>(row - y)] != 0;
  };
  for (std::int64_t row = top; row < bottom;) {
    const std::int64_t sourceRow = row - y;
    std::uint32_t* destination = Row(row) + left;
    if (!copied(row)) {
      BlendRow(destination, image, sourceRow, first, last);
      ++row;
      continue;
    }
    std::int64_t end = row + 1;
    while (wholeRows && end < bottom && copied(end)) ++end;
    std::memcpy(destination, image.pixels.data() + sourceRow * image.width + first,
                rowBytes * static_cast<std::size_t>(end - row));
    row = end;
  }
}

void Canvas::DrawStretchedImage(int x1, int y1, int x2, int y2, const Image& image, bool transparent) {
  if (!IsDrawable(image)) return;
  const std::int64_t width = std::int64_t{x2} - x1;
  const std::int64_t height = std::int64_t{y2} - y1;
  if (width <= 0 || height <= 0) return;
  // At its own size the nearest pixel is the pixel itself: a blit, whose runs copy, blend or skip whole
  // stretches of a row instead of sampling each pixel.
  if (width == image.width && height == image.height) {
    Blit(x1, y1, image, transparent);
    return;
  }
  Settle();
  const std::int64_t left = std::max<std::int64_t>(x1, 0);
  const std::int64_t right = std::min<std::int64_t>(x2, width_);
  const std::int64_t top = std::max<std::int64_t>(y1, 0);
  const std::int64_t bottom = std::min<std::int64_t>(y2, height_);
  if (left >= right || top >= bottom) return;

  // Nearest neighbour in integers: column x of the rectangle shows source column x * w / width.
  const auto columns = static_cast<std::size_t>(right - left);
  columnMap_.resize(columns);
  for (std::size_t i = 0; i < columns; ++i) {
    columnMap_[i] = static_cast<std::int32_t>((left - x1 + static_cast<std::int64_t>(i)) * image.width / width);
  }
  const std::int32_t* map = columnMap_.data();

  // A copied row depends on its source row alone, so the next row from the same source row is a copy of it.
  std::int64_t previousSource = -1;
  for (std::int64_t row = top; row < bottom; ++row) {
    const std::int64_t sourceRow = (row - y1) * image.height / height;
    const bool copied = !transparent || image.rowOpaque[static_cast<std::size_t>(sourceRow)] != 0;
    std::uint32_t* destination = Row(row) + left;
    if (copied && sourceRow == previousSource) {
      std::memcpy(destination, Row(row - 1) + left, columns * sizeof(std::uint32_t));
    } else {
      const std::uint32_t* source = image.pixels.data() + sourceRow * image.width;
      if (copied) {
        for (std::size_t i = 0; i < columns; ++i) destination[i] = source[map[i]];
      } else {
        const std::uint8_t* alpha = image.alpha.data() + sourceRow * image.width;
        for (std::size_t i = 0; i < columns; ++i) {
          const std::uint32_t a = alpha[map[i]];
          if (a == 255) {
            destination[i] = source[map[i]];
          } else if (a != 0) {
            destination[i] = Blend(source[map[i]], destination[i], a);
          }
        }
      }
    }
    previousSource = sourceRow;
  }
}

void Canvas::FillCircle(int x, int y, int radius, Colour colour) {
  if (radius < 0) return;
  // The midpoint walk over one octant; each step gives the half-width of rows y +- dy and, when dx is
  // about to shrink, of rows y +- dx. Nested spans of one colour, so a row met twice keeps the widest.
  std::int64_t dx = radius;
  std::int64_t dy = 0;
  std::int64_t error = 1 - std::int64_t{radius};
  while (dx >= dy) {
    FillRow(x - dx, x + dx + 1, y + dy, colour);
    if (dy != 0) FillRow(x - dx, x + dx + 1, y - dy, colour);
    const std::int64_t stepX = dx;
    const std::int64_t stepY = dy;
    ++dy;
    if (error < 0) {
      error += 2 * dy + 1;
    } else {
      --dx;
      error += 2 * (dy - dx) + 1;
    }
    if (dx != stepX || dx < dy) {
      FillRow(x - stepY, x + stepY + 1, y + stepX, colour);
      FillRow(x - stepY, x + stepY + 1, y - stepX, colour);
    }
  }
}

}  // namespace platform
