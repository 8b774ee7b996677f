/*
 * Builds the in-memory pictures that the canvas draws, and checks their shape before drawing.
 * Pixels and alphas lie in two parallel row-by-row arrays. From the alphas, IndexRows derives
 * per-row runs and opacity flags, which let the canvas copy, blend or skip whole stretches. The
 * index is not kept up to date by itself: after alphas change, IndexRows has to run again.
 */
#include <algorithm>
#include <cstddef>

#include "platform/canvas/ImageBuild.h"

namespace platform {

namespace {

std::size_t Area(int width, int height) { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height); }

enum class AlphaClass { Transparent, Blended, Opaque };

AlphaClass Classify(std::uint8_t alpha) {
  if (alpha == 0) return AlphaClass::Transparent;
  return alpha == 255 ? AlphaClass::Opaque : AlphaClass::Blended;
}

}  // namespace

bool FitsImageLimits(int width, int height) {
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide;
}

// Pixels and alphas start at zero and the row index empty, so IsDrawable refuses the image until
// IndexRows has run.
std::unique_ptr<Image> AllocateImage(int width, int height, bool hasAlpha) {
  if (!FitsImageLimits(width, height)) return nullptr;
  auto image = std::make_unique<Image>();
  image->width = width;
  image->height = height;
  image->hasAlpha = hasAlpha;
  image->pixels.resize(Area(width, height));
  image->alpha.resize(Area(width, height));
  return image;
}

// Transparent stretches get no run, so drawing skips them. Alphas 0 0 255 255 128 give an opaque
// run at 2 of length 2 and a blended one at 4 of length 1, and the row is not opaque.
void IndexRows(Image& image) {
  const auto width = static_cast<std::size_t>(image.width);
  image.rowOpaque.assign(static_cast<std::size_t>(image.height), 0);
  image.runs.clear();
  // Row y owns runs rowRuns[y] up to rowRuns[y + 1]; the extra entry closes the last row.
  image.rowRuns.assign(static_cast<std::size_t>(image.height) + 1, 0);
  for (std::size_t y = 0; y < static_cast<std::size_t>(image.height); ++y) {
    const std::uint8_t* alpha = image.alpha.data() + y * width;
    image.rowRuns[y] = static_cast<std::uint32_t>(image.runs.size());
    // Most rows of most pictures are one opaque run: found in one pass that the compiler widens.
    if (std::all_of(alpha, alpha + width, [](std::uint8_t a) { return a == 255; })) {
      image.runs.push_back({0, static_cast<std::uint16_t>(width), true});
      image.rowOpaque[y] = 1;
      continue;
    }
    bool allOpaque = true;
    std::size_t x = 0;
    while (x < width) {
      const AlphaClass kind = Classify(alpha[x]);
      std::size_t end = x + 1;
      while (end < width && Classify(alpha[end]) == kind) ++end;
      if (kind != AlphaClass::Opaque) allOpaque = false;
      if (kind != AlphaClass::Transparent) {
        image.runs.push_back(
            {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(end - x), kind == AlphaClass::Opaque});
      }
      x = end;
    }
    image.rowOpaque[y] = allOpaque ? 1 : 0;
  }
  image.rowRuns.back() = static_cast<std::uint32_t>(image.runs.size());
}

std::unique_ptr<Image> MakeImage(int width, int height, bool hasAlpha, std::span<const std::uint32_t> argb) {
  // The limits come first, so a negative side never reaches the unsigned product in Area.
  if (!FitsImageLimits(width, height) || argb.size() != Area(width, height)) return nullptr;
  auto image = AllocateImage(width, height, hasAlpha);
  for (std::size_t i = 0; i < argb.size(); ++i) {
    const std::uint32_t rgb = argb[i] & 0x00ffffffu;
    image->pixels[i] = rgb;
    // Without an alpha channel the top byte is ignored and the colour alone decides.
    image->alpha[i] = hasAlpha ? static_cast<std::uint8_t>(argb[i] >> 24) : KeyedAlpha(rgb);
  }
  IndexRows(*image);
  return image;
}

bool IsDrawable(const Image& image) {
  if (!FitsImageLimits(image.width, image.height)) return false;
  const std::size_t area = Area(image.width, image.height);
  const auto rows = static_cast<std::size_t>(image.height);
  if (image.pixels.size() != area || image.alpha.size() != area || image.rowOpaque.size() != rows ||
      image.rowRuns.size() != rows + 1) {
    return false;
  }
  // The closing entry must match, or BlendRow could walk past the runs.
  return image.rowRuns.back() == image.runs.size();
}

}  // namespace platform
