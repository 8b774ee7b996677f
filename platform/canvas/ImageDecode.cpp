// Which decoder a picture needs is read from its first bytes, never from its name.
#include <cstddef>
#include <memory>

#include "platform/canvas/ImageBuild.h"
#include "platform/canvas/ImageCodecs.h"
#include "platform/system/Files.h"

namespace platform {

namespace {

// Far above any picture of the game, and small enough to read whole into memory.
constexpr std::size_t kMaxFileBytes = std::size_t{32} << 20;

// One loop for each layout, on plain pointers, so that the compiler can widen it: the alpha bytes could
// otherwise alias anything, and every pixel would be stored one at a time.
template <std::size_t kChannels>
void SplitPixels(const std::uint8_t* __restrict source, std::uint32_t* __restrict pixels,
                 std::uint8_t* __restrict alpha, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i, source += kChannels) {
    const std::uint32_t rgb = (std::uint32_t{source[0]} << 16) | (std::uint32_t{source[1]} << 8) | source[2];
    pixels[i] = rgb;
    alpha[i] = kChannels == 4 ? source[3] : KeyedAlpha(rgb);
  }
}

std::unique_ptr<Image> ToImage(const DecodedPixels& decoded) {
  auto image = AllocateImage(decoded.width, decoded.height, decoded.hasAlpha);
  if (image == nullptr) return nullptr;
  const auto channels = static_cast<std::size_t>(decoded.channels);
  if ((channels != 3 && channels != 4) || decoded.bytes.size() != image->pixels.size() * channels) return nullptr;
  const auto split = channels == 4 ? SplitPixels<4> : SplitPixels<3>;
  split(decoded.bytes.data(), image->pixels.data(), image->alpha.data(), image->pixels.size());
  IndexRows(*image);
  return image;
}

}  // namespace

std::unique_ptr<Image> DecodeImage(std::span<const std::uint8_t> bytes) {
  DecodedPixels decoded;
  if (IsPng(bytes)) {
    if (!DecodePng(bytes, decoded)) return nullptr;
  } else if (IsJpeg(bytes)) {
    if (!DecodeJpeg(bytes, decoded)) return nullptr;
  } else {
    return nullptr;
  }
  return ToImage(decoded);
}

std::unique_ptr<Image> LoadImageFile(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(path, kMaxFileBytes, bytes)) return nullptr;
  return DecodeImage(bytes);
}

}  // namespace platform
