#pragma once
// Shared by the decoders and MakeImage: sizing a new image and indexing its rows for the canvas.
#include <cstdint>
#include <memory>

#include "platform/canvas/Image.h"

namespace platform {

// An image without an alpha channel keys out pure black and shows every other colour whole.
constexpr std::uint8_t KeyedAlpha(std::uint32_t rgb) { return rgb == 0 ? 0 : 255; }

bool FitsImageLimits(int width, int height);
// pixels and alpha sized for width x height; nullptr outside the limits.
std::unique_ptr<Image> AllocateImage(int width, int height, bool hasAlpha);
// Builds rowOpaque and the runs from the alpha plane; call once pixels and alpha are final.
void IndexRows(Image& image);

}  // namespace platform
