// The 29 pictures in the build tree, decoded the way the game decodes them, checked for what the play
// screen relies on: sprites blend by their alpha, backgrounds cover the window, the destroyed world's
// pure black shows the white behind it and nothing else does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "platform/canvas/Image.h"

namespace {

enum class Role { Enemy, Sprite, Background, BarFill, BarFrame, Destroyed };

struct Picture {
  const char* file;
  Role role;
};

// Every picture of the image set, with what the game does with it.
constexpr Picture kPictures[] = {
    {"1.png", Role::Enemy},
    {"x.png", Role::Enemy},
    {"x^2.png", Role::Enemy},
    {"x^3.png", Role::Enemy},
    {"x^4.png", Role::Enemy},
    {"x^5.png", Role::Enemy},
    {"x^6.png", Role::Enemy},
    {"x^7.png", Role::Enemy},
    {"x^8.png", Role::Enemy},
    {"x^9.png", Role::Enemy},
    {"e^x.png", Role::Enemy},
    {"logx.png", Role::Enemy},
    {"sinx.png", Role::Enemy},
    {"cosx.png", Role::Enemy},
    {"0.png", Role::Enemy},
    {"otaku.png", Role::Sprite},
    {"infty.png", Role::Enemy},
    {"-infty.png", Role::Enemy},
    {"x^-1.png", Role::Enemy},
    {"nabla.png", Role::Sprite},
    {"limzero.png", Role::Sprite},
    {"liminfty.png", Role::Sprite},
    {"lim-infty.png", Role::Sprite},
    {"yuyake.png", Role::Background},
    {"aozora.png", Role::Background},
    {"shindou.png", Role::Enemy},
    {"waku.png", Role::BarFrame},
    {"bar.png", Role::BarFill},
    {"metsubou.jpg", Role::Destroyed},
};

constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 480;
// A bullet hits within 20 pixels of an enemy's centre; the badge should cover that circle.
constexpr int kHitDiameter = 40;
constexpr int kMaxEnemyWidth = 70;

std::unique_ptr<platform::Image> Load(const std::string& file) {
  return platform::LoadImageFile(std::string(TEPERINO_IMAGE_DIR) + "/" + file);
}

std::uint8_t AlphaAt(const platform::Image& image, int x, int y) {
  return image.alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)];
}

std::uint32_t PixelAt(const platform::Image& image, int x, int y) {
  return image
      .pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)];
}

long CountAlpha(const platform::Image& image, std::uint8_t value) {
  return std::count(image.alpha.begin(), image.alpha.end(), value);
}

TEST(Pictures, EveryFileOfTheSetDecodesByItsContent) {
  for (const Picture& picture : kPictures) {
    SCOPED_TRACE(picture.file);
    const auto image = Load(picture.file);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(platform::IsDrawable(*image));
  }
}

TEST(Pictures, TheDirectoryHoldsTheSetAndNothingElse) {
  std::set<std::string> expected;
  for (const Picture& picture : kPictures) expected.insert(picture.file);
  std::set<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(TEPERINO_IMAGE_DIR)) {
    found.insert(entry.path().filename().string());
  }
  EXPECT_EQ(found, expected);
}

TEST(Pictures, SpritesBlendByTheirOwnAlpha) {
  for (const Picture& picture : kPictures) {
    if (picture.role != Role::Enemy && picture.role != Role::Sprite && picture.role != Role::BarFrame) continue;
    SCOPED_TRACE(picture.file);
    const auto image = Load(picture.file);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->hasAlpha);
    // Something around the shape is see-through, and the shape itself is solid.
    EXPECT_GT(CountAlpha(*image, 0), 0);
    EXPECT_GT(CountAlpha(*image, 255), 0);
  }
}

TEST(Pictures, EnemiesCoverTheirHitCircle) {
  for (const Picture& picture : kPictures) {
    if (picture.role != Role::Enemy) continue;
    SCOPED_TRACE(picture.file);
    const auto image = Load(picture.file);
    ASSERT_NE(image, nullptr);
    EXPECT_GE(image->width, kHitDiameter);
    EXPECT_LE(image->width, kMaxEnemyWidth);
    EXPECT_GE(image->height, kHitDiameter);
    // The centre, where the game places the enemy, is on the badge.
    EXPECT_EQ(AlphaAt(*image, image->width / 2, image->height / 2), 255);
  }
}

TEST(Pictures, BackgroundsCoverTheWindowWithNothingTransparent) {
  for (const char* file : {"yuyake.png", "aozora.png"}) {
    SCOPED_TRACE(file);
    const auto image = Load(file);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, kWindowWidth);
    EXPECT_EQ(image->height, kWindowHeight);
    EXPECT_FALSE(image->hasAlpha);
    // Without alpha a pure black pixel would not be drawn and the white clear would show through.
    EXPECT_EQ(CountAlpha(*image, 255), static_cast<long>(image->alpha.size()));
  }
}

TEST(Pictures, HitPointBarFillIsSolidAndItsFrameIsOpenInside) {
  const auto fill = Load("bar.png");
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(CountAlpha(*fill, 255), static_cast<long>(fill->alpha.size()));

  const auto frame = Load("waku.png");
  ASSERT_NE(frame, nullptr);
  // Midway between two notches, across the middle of the bar, the fill must show.
  const int y = frame->height / 2;
  for (int x = frame->width / 20; x < frame->width - frame->width / 20; x += frame->width / 10) {
    EXPECT_EQ(AlphaAt(*frame, x, y), 0) << "x " << x;
  }
}

TEST(Pictures, NegativePowerLeavesALightPlaceForItsExponent) {
  // The game writes the exponent of x^-n, n > 1, in black 16-pixel text with its cell's top-left at
  // +10,+10 from the picture's centre: two digits' worth of that cell must be solid and light.
  const auto image = Load("x^-1.png");
  ASSERT_NE(image, nullptr);
  const int cx = image->width / 2;
  const int cy = image->height / 2;
  for (int y = cy + 11; y < cy + 25; ++y) {
    for (int x = cx + 10; x < cx + 26; ++x) {
      SCOPED_TRACE(testing::Message() << "at " << x << "," << y);
      ASSERT_LT(x, image->width);
      ASSERT_LT(y, image->height);
      ASSERT_EQ(AlphaAt(*image, x, y), 255);
      const std::uint32_t rgb = PixelAt(*image, x, y);
      ASSERT_GT(std::min({rgb >> 16 & 0xffu, rgb >> 8 & 0xffu, rgb & 0xffu}), 180u);
    }
  }
}

TEST(Pictures, DestroyedWorldIsTransparentInWholeBlocks) {
  const auto image = Load("metsubou.jpg");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, kWindowWidth);
  EXPECT_EQ(image->height, kWindowHeight);
  EXPECT_FALSE(image->hasAlpha);
  // Much of the world is gone: its pure black shows the white background.
  const long transparent = CountAlpha(*image, 0);
  EXPECT_GT(transparent, static_cast<long>(image->alpha.size()) / 3);
  // The world crumbles in 8x8 blocks on the JPEG's own grid. A block that is only partly transparent
  // means compression left near-black specks, which would show as dark dots on the white.
  constexpr int kBlock = 8;
  int partial = 0;
  for (int by = 0; by < image->height; by += kBlock) {
    for (int bx = 0; bx < image->width; bx += kBlock) {
      int clear = 0;
      for (int y = by; y < by + kBlock; ++y) {
        for (int x = bx; x < bx + kBlock; ++x) clear += AlphaAt(*image, x, y) == 0 ? 1 : 0;
      }
      partial += clear != 0 && clear != kBlock * kBlock ? 1 : 0;
    }
  }
  EXPECT_EQ(partial, 0);
}

}  // namespace
