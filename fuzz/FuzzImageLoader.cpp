// Any bytes at all into the picture decoder; whatever decodes is drawn every way the game draws,
// clipped at all four edges of a small canvas, to shake out the row tables as well.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto image = platform::DecodeImage(std::span(data, size));
  if (image == nullptr) return 0;
  platform::Canvas canvas(37, 23);
  for (const bool transparent : {true, false}) {
    canvas.DrawImage(-image->width / 2, -image->height / 2, *image, transparent);
    canvas.DrawImage(30, 17, *image, transparent);
    canvas.DrawCentredImage(18, 11, *image, transparent);
    canvas.DrawStretchedImage(-5, 3, 40, 9, *image, transparent);
    canvas.DrawStretchedImage(2, -1, 5, 30, *image, transparent);
  }
  return 0;
}
