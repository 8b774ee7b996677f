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

std::unique_ptr<Image> ToImage(const DecodedPixels& decoded) {
  auto image = AllocateImage(decoded.width, decoded.height, decoded.hasAlpha);
  if (image == nullptr) return nullptr;
  const auto channels = static_cast<std::size_t>(decoded.channels);
  if (decoded.bytes.size() != image->pixels.size() * channels) return nullptr;
  const std::uint8_t* source = decoded.bytes.data();
  for (std::size_t i = 0; i < image->pixels.size(); ++i, source += channels) {
    const std::uint32_t rgb = (std::uint32_t{source[0]} << 16) | (std::uint32_t{source[1]} << 8) | source[2];
    image->pixels[i] = rgb;
    image->alpha[i] = channels == 4 ? source[3] : KeyedAlpha(rgb);
  }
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
