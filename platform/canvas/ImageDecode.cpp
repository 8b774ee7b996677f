// Which decoder a picture needs is read from its first bytes, never from its name.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <memory>

#include "platform/canvas/FileOpen.h"
#include "platform/canvas/ImageBuild.h"
#include "platform/canvas/ImageCodecs.h"

namespace platform {

namespace {

// Far above any picture of the game, and small enough to read whole into memory.
constexpr off_t kMaxFileBytes = off_t{32} << 20;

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

struct OpenFile {
  int descriptor = -1;
  explicit OpenFile(int opened) : descriptor(opened) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (descriptor >= 0) ::close(descriptor);
  }
};

// false when the file is missing, unreadable, not a regular file or beyond kMaxFileBytes.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  const OpenFile file{OpenForReading(path)};
  const int descriptor = file.descriptor;
  if (descriptor < 0) return false;
  // Checked again on what was opened: the name may have been swapped since.
  if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxFileBytes) return false;
  bytes.resize(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const long got = ReadSome(descriptor, bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;  // shrank while read: not the file that was measured
    done += static_cast<std::size_t>(got);
  }
  return true;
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
  if (!ReadWholeFile(path, bytes)) return nullptr;
  return DecodeImage(bytes);
}

}  // namespace platform
