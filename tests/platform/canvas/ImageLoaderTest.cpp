/*
 * Decodes small fixture pictures and checks single pixels, whole pictures against a twin, and the
 * refusal of input that cannot be decoded in full. Most tests go through LoadImageFile with a
 * path; the prefix test hands bytes straight to DecodeImage. A refusal is a null result in both
 * cases, so each success is asserted non-null before its pixels are read. The last test goes the
 * other way: it writes a Canvas with SavePng and reads the file back through the same loader.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Image.h"

namespace platform {
namespace {

// The fixtures and the command that makes them are in tests/platform/canvas/fixtures/ (make-fixtures.py).
std::string Fixture(const std::string& name) { return std::string(TEPERINO_FIXTURE_DIR) + "/" + name; }

// One pixel and what it must decode to. The alpha is checked in files without alpha too: there
// black must come out as 0 and other colours as 255.
struct Probe {
  int x;
  int y;
  std::uint32_t rgb;
  int alpha;
};

struct GoodFile {
  const char* name;
  int size;
  bool hasAlpha;
  std::vector<Probe> probes;
};

// Pixels and alpha are two parallel arrays, row by row, sharing one index: (2, 3) in a picture 9
// wide is 3 * 9 + 2 = 29.
void ExpectProbe(const Image& image, const Probe& probe) {
  const auto at = static_cast<std::size_t>(probe.y * image.width + probe.x);
  EXPECT_EQ(image.pixels[at], probe.rgb) << "at " << probe.x << "," << probe.y;
  EXPECT_EQ(image.alpha[at], probe.alpha) << "at " << probe.x << "," << probe.y;
}

// Sample (x, y) of a grey or palette fixture is (29x + 3y) modulo the number of levels; RGB is
// (28x, 28y, 3xy); alpha is 32x capped at 255. 16-bit samples keep their high byte.
TEST(ImageLoader, DecodesEveryPngColourTypeAndBitDepth) {
  // Low bit depths are stretched to the full range. In grey4.png, (2, 3) holds 67 mod 16 = 3 and 3
  // * 17 = 0x33; in grey2.png, (1, 0) holds 29 mod 4 = 1, giving 0x55. Palette samples pick an
  // entry instead: (5, 0) in palette4-trns.png is 145 mod 16 = 1, the same 0x255b0d that
  // palette1.png shows at (1, 0). Colour survives under zero alpha, as (0, 3) in greyalpha8.png
  // shows. The last row is a PNG under a .jpg name, so the extension must not choose the decoder.
  const GoodFile files[] = {
      {"grey1.png", 9, false, {{1, 0, 0xffffff, 255}, {0, 0, 0x000000, 0}, {2, 3, 0xffffff, 255}}},
      {"grey2.png", 9, false, {{1, 0, 0x555555, 255}, {2, 3, 0xffffff, 255}}},
      {"grey4.png", 9, false, {{1, 0, 0xdddddd, 255}, {2, 3, 0x333333, 255}}},
      {"grey8.png", 9, false, {{1, 0, 0x1d1d1d, 255}, {2, 3, 0x434343, 255}, {0, 0, 0, 0}}},
      {"grey16.png", 9, false, {{1, 0, 0x1d1d1d, 255}, {2, 3, 0x434343, 255}}},
      {"palette1.png", 9, false, {{1, 0, 0x255b0d, 255}, {0, 0, 0x000000, 0}}},
      {"palette2.png", 9, false, {{2, 3, 0x6f1127, 255}, {1, 0, 0x255b0d, 255}}},
      {"palette4.png", 9, false, {{1, 0, 0xe19fa9, 255}}},
      {"palette8.png", 9, false, {{2, 3, 0xafd167, 255}, {1, 1, 0xa060a0, 255}}},
      {"rgb8.png", 9, false, {{0, 0, 0x000000, 0}, {2, 3, 0x385412, 255}, {8, 8, 0xe0e0c0, 255}}},
      {"rgb16.png", 9, false, {{0, 0, 0x000000, 0}, {2, 3, 0x385412, 255}, {8, 8, 0xe0e0c0, 255}}},
      {"greyalpha8.png", 9, true, {{1, 0, 0x1d1d1d, 32}, {0, 3, 0x090909, 0}, {8, 2, 0xeeeeee, 255}}},
      {"greyalpha16.png", 9, true, {{1, 0, 0x1d1d1d, 32}, {8, 2, 0xeeeeee, 255}}},
      {"rgba8.png", 9, true, {{1, 0, 0x1c0000, 32}, {0, 0, 0x000000, 0}, {8, 8, 0xe0e0c0, 255}}},
      {"rgba16.png", 9, true, {{1, 0, 0x1c0000, 32}, {8, 8, 0xe0e0c0, 255}}},
      // A transparency chunk gives alpha, so black is no longer the transparent colour.
      {"rgb8-trns.png", 9, true, {{1, 1, 0x1c1c03, 0}, {0, 0, 0x000000, 255}, {2, 3, 0x385412, 255}}},
      {"grey8-trns.png", 9, true, {{1, 0, 0x1d1d1d, 0}, {0, 0, 0x000000, 255}, {2, 3, 0x434343, 255}}},
      {"palette4-trns.png",
       9,
       true,
       {{0, 0, 0x000000, 0}, {5, 0, 0x255b0d, 100}, {1, 7, 0x4ab61a, 200}, {1, 0, 0xe19fa9, 255}}},
      {"png-named.jpg", 9, true, {{1, 0, 0x1c0000, 32}}},
  };
  for (const GoodFile& file : files) {
    SCOPED_TRACE(file.name);
    const auto image = LoadImageFile(Fixture(file.name));
    // Stops the whole test at the first file that fails to load, since the lines below dereference
    // the image.
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, file.size);
    EXPECT_EQ(image->height, file.size);
    EXPECT_EQ(image->hasAlpha, file.hasAlpha);
    EXPECT_TRUE(IsDrawable(*image));
    for (const Probe& probe : file.probes) ExpectProbe(*image, probe);
  }
}

// Comparing whole arrays reaches the pixels the probes skip. A 16-bit file can equal its 8-bit
// twin exactly because just the high byte of each sample is kept.
TEST(ImageLoader, InterlacedAndSixteenBitFilesDecodeLikeTheirPlainTwins) {
  const std::pair<const char*, const char*> twins[] = {
      {"rgba8-interlaced.png", "rgba8.png"}, {"palette2-interlaced.png", "palette2.png"},
      {"rgba16.png", "rgba8.png"},           {"rgb16.png", "rgb8.png"},
      {"greyalpha16.png", "greyalpha8.png"}, {"grey16.png", "grey8.png"},
  };
  for (const auto& [name, twin] : twins) {
    SCOPED_TRACE(name);
    const auto image = LoadImageFile(Fixture(name));
    const auto plain = LoadImageFile(Fixture(twin));
    ASSERT_NE(image, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(image->pixels, plain->pixels);
    EXPECT_EQ(image->alpha, plain->alpha);
  }
}

TEST(ImageLoader, DecodesJpegAsRgbWithoutAlpha) {
  struct Jpeg {
    const char* name;
    std::uint32_t rgb;
  };
  // A grey JPEG must come out with three equal channels, and jpeg-named.png must be recognised by
  // its content.
  const Jpeg files[] = {
      {"flat.jpg", 0xc86432}, {"progressive.jpg", 0xc86432}, {"grey.jpg", 0x5a5a5a}, {"jpeg-named.png", 0xc86432}};
  for (const Jpeg& file : files) {
    SCOPED_TRACE(file.name);
    const auto image = LoadImageFile(Fixture(file.name));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 16);
    EXPECT_EQ(image->height, 16);
    EXPECT_FALSE(image->hasAlpha);
    // First, last and one inner pixel: index 100 in a picture 16 wide is row 6, column 4.
    for (const std::uint32_t pixel : {image->pixels.front(), image->pixels[100], image->pixels.back()}) {
      // Lossy: each channel within a few levels of the flat colour it was made from.
      for (int shift : {0, 8, 16}) {
        const int got = static_cast<int>((pixel >> shift) & 0xff);
        const int wanted = static_cast<int>((file.rgb >> shift) & 0xff);
        EXPECT_NEAR(got, wanted, 3) << "channel at bit " << shift;
      }
    }
    // None of the flat colours is black, so no pixel may turn transparent.
    EXPECT_TRUE(std::all_of(image->alpha.begin(), image->alpha.end(), [](std::uint8_t a) { return a == 255; }));
  }
}

// A damaged file must give null and not a partly filled picture, even when every row could be
// read.
TEST(ImageLoader, RefusesMissingBrokenAndOversizedFiles) {
  const char* const files[] = {
      "missing.png",          // no such file
      "",                     // the directory itself
      "empty.png",            // zero bytes
      "not-an-image.png",     // text
      "rgba8-truncated.png",  // cut in the middle of the image data
      "rgba8-no-end.png",     // every row there, the end chunk missing
      "rgba8-bad-crc.png",    // image data that fails its checksum
      "huge.png",             // declares 100000 x 100000
      "wide.png",             // one column past the side limit
      "flat-truncated.jpg",   // cut in the middle of the scan
      "huge.jpg",             // declares 60000 x 60000
  };
  for (const char* name : files) {
    SCOPED_TRACE(name);
    EXPECT_EQ(LoadImageFile(Fixture(name)), nullptr);
  }
}

// A FIFO would block an ordinary open for good (nobody ever writes to it); a device never ends.
TEST(ImageLoader, LoadsOnlyRegularFilesAndNeverBlocksOnOthers) {
  // A writable array, because mkdtemp replaces the X's in place; the path below must be built
  // after that call.
  char pattern[] = "/tmp/teperino-special-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::filesystem::path directory = pattern;
  ASSERT_EQ(::mkfifo((directory / "fifo.png").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", directory / "zero.png");
  std::filesystem::create_symlink(directory / "fifo.png", directory / "link-to-fifo.png");
  // Made absolute because a relative link target is resolved from the link's own directory, not
  // from the working directory.
  std::filesystem::create_symlink(std::filesystem::absolute(Fixture("rgba8.png")), directory / "link.png");
  // The link to the FIFO shows that the target's type decides, not the link's.
  for (const char* name : {"fifo.png", "zero.png", "link-to-fifo.png"}) {
    EXPECT_EQ(LoadImageFile((directory / name).string()), nullptr) << name;
  }
  EXPECT_NE(LoadImageFile((directory / "link.png").string()), nullptr) << "a link to a picture is a picture";
  // Removes the links themselves and not what they point to, so the fixture stays.
  std::filesystem::remove_all(directory);
}

// Covers cuts at every byte, in headers as well as in image data, for an interlaced PNG and a
// progressive JPEG, whose early passes already cover the whole picture coarsely.
TEST(ImageLoader, RefusesAnyPrefixOfAGoodFile) {
  for (const char* name : {"rgba8-interlaced.png", "progressive.jpg"}) {
    std::ifstream in(Fixture(name), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(bytes.empty());
    // The full file has to decode, or the refusals below would prove nothing about cutting it.
    ASSERT_NE(DecodeImage(bytes), nullptr);
    // Runs from no bytes at all to one byte short of the full file.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
      ASSERT_EQ(DecodeImage(std::span(bytes).first(length)), nullptr) << name << " cut to " << length;
    }
  }
}

TEST(SavePng, WritesTheCanvasBackAsRgbAndFailsOnAnUnwritablePath) {
  // Unequal sides, so swapped width and height would show.
  Canvas canvas(7, 3);
  canvas.Clear(0x123456);
  canvas.FillSpan(1, 1, 4, 0xfedcba);
  canvas.FillSpan(0, 2, 1, 0x000000);
  // The process id keeps test programs running at the same time from writing to one file.
  const std::string name = "teperino-savepng-" + std::to_string(::getpid()) + ".png";
  const std::string path = (std::filesystem::temp_directory_path() / name).string();
  ASSERT_TRUE(SavePng(canvas, path));
  const auto image = LoadImageFile(path);
  // Deleted before the assertions, so a failed one leaves no file behind; the picture is already
  // in memory.
  std::remove(path.c_str());
  ASSERT_NE(image, nullptr);
  EXPECT_FALSE(image->hasAlpha);
  // The size has to be settled first: std::equal takes its length from the loaded picture and
  // would read past a smaller canvas.
  ASSERT_EQ(image->width, 7);
  ASSERT_EQ(image->height, 3);
  EXPECT_TRUE(std::equal(image->pixels.begin(), image->pixels.end(), canvas.Pixels().begin()));

  EXPECT_FALSE(SavePng(canvas, Fixture("no-such-directory/out.png")));
}

}  // namespace
}  // namespace platform
