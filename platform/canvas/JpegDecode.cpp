// JPEG through libjpeg, from memory, to RGB. libjpeg reports errors through error_exit, which must not
// return: ours longjmps back into ReadJpeg, whose locals are all plain C so nothing is skipped.
// Warnings (corrupt or missing data) are failures too: the game shows whole pictures or none.
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first

#include <jpeglib.h>

#include <csetjmp>

#include "platform/canvas/Image.h"
#include "platform/canvas/ImageCodecs.h"

namespace platform {

namespace {

// A progressive file may ask for any number of passes over the whole image; real ones use about ten.
constexpr int kMaxScans = 100;
// Whole-image coefficient buffers of a progressive file at the largest size fit well inside this.
constexpr long kMaxDecoderMemory = 64L << 20;

struct FailingErrorManager {
  jpeg_error_mgr base;  // first, so libjpeg's pointer to it is a pointer to the whole
  std::jmp_buf jump;
};

[[noreturn]] void Fail(j_common_ptr info) {
  auto* manager = reinterpret_cast<FailingErrorManager*>(info->err);
  std::longjmp(manager->jump, 1);
}

void FailOnWarning(j_common_ptr info, int level) {
  if (level < 0) Fail(info);
}

void Silent(j_common_ptr) {}

void LimitScans(j_common_ptr info) {
  auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  if (decompress->is_decompressor && decompress->input_scan_number > kMaxScans) Fail(info);
}

struct JpegTarget {
  DecodedPixels* out;
};

bool ReadJpeg(std::span<const std::uint8_t> bytes, JpegTarget target) {
  jpeg_decompress_struct info{};  // zeroed, so destroying it is safe even if creation fails
  FailingErrorManager errors{};
  jpeg_progress_mgr progress{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = Fail;
  errors.base.emit_message = FailOnWarning;
  errors.base.output_message = Silent;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  info.mem->max_memory_to_use = kMaxDecoderMemory;
  progress.progress_monitor = LimitScans;
  info.progress = &progress;
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) Fail(reinterpret_cast<j_common_ptr>(&info));
  if (info.image_width == 0 || info.image_height == 0 || info.image_width > kMaxImageSide ||
      info.image_height > kMaxImageSide) {
    Fail(reinterpret_cast<j_common_ptr>(&info));
  }
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  if (info.output_components != 3) Fail(reinterpret_cast<j_common_ptr>(&info));

  const std::size_t rowBytes = static_cast<std::size_t>(info.output_width) * 3;
  target.out->bytes.resize(rowBytes * info.output_height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = target.out->bytes.data() + rowBytes * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);

  target.out->width = static_cast<int>(info.output_width);
  target.out->height = static_cast<int>(info.output_height);
  target.out->channels = 3;
  target.out->hasAlpha = false;
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

bool IsJpeg(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff;
}

bool DecodeJpeg(std::span<const std::uint8_t> bytes, DecodedPixels& out) {
  DecodedPixels decoded;
  if (!ReadJpeg(bytes, JpegTarget{&decoded})) return false;
  out = std::move(decoded);
  return true;
}

}  // namespace platform
