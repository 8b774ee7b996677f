// Screenshots of the canvas as 8-bit RGB PNG. As in decoding, the setjmp and the libpng calls sit in one
// function without C++ locals; the file and the rows belong to the caller.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/canvas/Canvas.h"

namespace platform {

namespace {

void IgnoreWarning(png_structp, png_const_charp) {}
// Failure is reported by the result alone; libpng's default would print first.
[[noreturn]] void FailQuietly(png_structp png, png_const_charp) { png_longjmp(png, 1); }

bool WritePng(std::FILE* file, png_uint_32 width, png_uint_32 height, png_bytepp rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, FailQuietly, IgnoreWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool SavePng(const Canvas& canvas, const std::string& path) {
  if (canvas.Width() <= 0 || canvas.Height() <= 0) return false;
  const auto width = static_cast<std::size_t>(canvas.Width());
  const auto height = static_cast<std::size_t>(canvas.Height());
  std::vector<png_byte> bytes(width * height * 3);
  std::vector<png_bytep> rows(height);
  const std::span<const std::uint32_t> pixels = canvas.Pixels();
  for (std::size_t y = 0; y < height; ++y) {
    rows[y] = bytes.data() + y * width * 3;
    for (std::size_t x = 0; x < width; ++x) {
      const std::uint32_t pixel = pixels[y * width + x];
      rows[y][3 * x] = static_cast<png_byte>(pixel >> 16);
      rows[y][3 * x + 1] = static_cast<png_byte>(pixel >> 8);
      rows[y][3 * x + 2] = static_cast<png_byte>(pixel);
    }
  }
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (file == nullptr) return false;
  const bool written =
      WritePng(file.get(), static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), rows.data());
  // A full disk shows only when the buffered tail is flushed.
  return std::fclose(file.release()) == 0 && written;
}

}  // namespace platform
