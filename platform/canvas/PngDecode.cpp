// PNG through libpng, from memory. libpng reports errors by longjmp, so the setjmp and every libpng call
// live in ReadPng, whose locals are all plain C: a longjmp over a C++ destructor would be undefined.
#include <png.h>

#include <array>
#include <csetjmp>
#include <cstring>

#include "platform/canvas/Image.h"
#include "platform/canvas/ImageCodecs.h"

namespace platform {

namespace {

// Nothing libpng keeps of a chunk may need more than this; a file asking more is hostile.
constexpr png_alloc_size_t kMaxChunkBytes = 1u << 20;

struct MemoryReader {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t offset;
};

void ReadFromMemory(png_structp png, png_bytep into, png_size_t length) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (length > reader->size - reader->offset) png_error(png, "truncated");
  std::memcpy(into, reader->data + reader->offset, length);
  reader->offset += length;
}

void IgnoreWarning(png_structp, png_const_charp) {}
// Failure is reported by the result alone; libpng's default would print first.
[[noreturn]] void FailQuietly(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// The buffers live in the caller's frame, so nothing here needs unwinding.
struct PngTarget {
  DecodedPixels* out;
  std::vector<png_bytep>* rows;
};

bool ReadPng(MemoryReader* reader, PngTarget target) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, FailQuietly, IgnoreWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
  png_set_chunk_malloc_max(png, kMaxChunkBytes);
  // Only IHDR, PLTE, tRNS, IDAT and IEND matter to the picture; every other chunk is skipped unread,
  // so no length it declares is ever allocated.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_set_read_fn(png, reader, ReadFromMemory);
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
  // Mutated files almost never keep their checksums; ignore them so the fuzzer reaches the decoder.
  png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#ifdef PNG_IGNORE_ADLER32
  // Debian's libpng 1.6.48 and later is built without the switch: there a bad Adler-32 ends the image
  // only after its rows were inflated.
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
#endif
  png_read_info(png, info);

  const png_byte colourType = png_get_color_type(png, info);
  const bool hasAlpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_tRNS_to_alpha(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);

  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const int channels = png_get_channels(png, info);
  if (png_get_bit_depth(png, info) != 8 || channels != (hasAlpha ? 4 : 3) ||
      png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * static_cast<png_size_t>(channels)) {
    png_error(png, "unexpected row layout");
  }
  const png_size_t rowBytes = png_get_rowbytes(png, info);
  target.out->bytes.resize(rowBytes * height);
  target.rows->resize(height);
  for (png_uint_32 y = 0; y < height; ++y) (*target.rows)[y] = target.out->bytes.data() + rowBytes * y;
  png_read_image(png, target.rows->data());
  png_read_end(png, nullptr);

  target.out->width = static_cast<int>(width);
  target.out->height = static_cast<int>(height);
  target.out->channels = channels;
  target.out->hasAlpha = hasAlpha;
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

bool IsPng(std::span<const std::uint8_t> bytes) {
  constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  return bytes.size() >= kSignature.size() && std::memcmp(bytes.data(), kSignature.data(), kSignature.size()) == 0;
}

bool DecodePng(std::span<const std::uint8_t> bytes, DecodedPixels& out) {
  MemoryReader reader{bytes.data(), bytes.size(), 0};
  std::vector<png_bytep> rows;
  DecodedPixels decoded;
  if (!ReadPng(&reader, PngTarget{&decoded, &rows})) return false;
  out = std::move(decoded);
  return true;
}

}  // namespace platform
