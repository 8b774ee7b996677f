// Which picture each thing on the play field is drawn with, by file name, so that a shifted index shows.
#include <gtest/gtest.h>

#include <string>

#include "app/ImageSet.h"

namespace {

using game::EnemyKind;

// Asks the image set for the index of an enemy, weapon, background or bar part and turns it back
// into a file name, so a failed check shows two names instead of two numbers. The range test comes
// before the table is read, so an index outside 0 to kImageCount - 1 gives "(none)" and fails as a
// plain mismatch.
const char* FileOf(int index) {
  return index >= 0 && index < app::kImageCount ? app::kImageFiles[static_cast<std::size_t>(index)] : "(none)";
}

struct EnemyPictureCase {
  EnemyKind kind;
  std::int32_t value;
  const char* file;  // nullptr: drawn with nothing
};

TEST(ImageSetTest, EachEnemyIsDrawnWithItsOwnPicture) {
  const EnemyPictureCase cases[] = {
      {EnemyKind::Power, 0, "1.png"},
      {EnemyKind::Power, 1, "x.png"},
      {EnemyKind::Power, 2, "x^2.png"},
      {EnemyKind::Power, 5, "x^5.png"},
      {EnemyKind::Power, 9, "x^9.png"},
      {EnemyKind::Power, -1, "x^-1.png"},
      {EnemyKind::Power, -4, "x^-1.png"},  // its exponent is written beside it
      {EnemyKind::Exp, 0, "e^x.png"},
      {EnemyKind::Log, 0, "logx.png"},
      {EnemyKind::Sin, 0, "sinx.png"},
      {EnemyKind::Cos, 0, "cosx.png"},
      {EnemyKind::Zero, 0, "0.png"},
      {EnemyKind::PlusInfinity, 0, "infty.png"},
      {EnemyKind::MinusInfinity, 0, "-infty.png"},
      {EnemyKind::Oscillating, 0, "shindou.png"},
      {EnemyKind::Destruction, 0, nullptr},
  };
  // All cases share the same assertions, so the trace is what tells which kind and value failed.
  for (const EnemyPictureCase& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(static_cast<int>(c.kind)) + ", value " + std::to_string(c.value));
    const int index = app::EnemyImageIndex(game::Enemy{0.0, 0.0, c.kind, c.value});
    // Compared as an index, because FileOf answers "(none)" for whatever lies outside the table
    // and could not tell kNoImage from another wrong index.
    if (c.file == nullptr) {
      EXPECT_EQ(index, app::kNoImage);
      continue;
    }
    // STREQ compares the characters; comparing the pointers would depend on where the two literals
    // are stored.
    EXPECT_STREQ(FileOf(index), c.file);
  }
}

TEST(ImageSetTest, EachWeaponAndBackgroundIsDrawnWithItsOwnPicture) {
  EXPECT_STREQ(FileOf(app::WeaponImageIndex(game::Weapon::Nabla)), "nabla.png");
  EXPECT_STREQ(FileOf(app::WeaponImageIndex(game::Weapon::LimZero)), "limzero.png");
  EXPECT_STREQ(FileOf(app::WeaponImageIndex(game::Weapon::LimPlusInfinity)), "liminfty.png");
  EXPECT_STREQ(FileOf(app::WeaponImageIndex(game::Weapon::LimMinusInfinity)), "lim-infty.png");
  EXPECT_STREQ(FileOf(app::BackgroundImageIndex(0)), "yuyake.png") << "the evening sky";
  EXPECT_STREQ(FileOf(app::BackgroundImageIndex(1)), "aozora.png") << "the blue sky";
  EXPECT_STREQ(FileOf(app::kPlayerImage), "otaku.png");
  EXPECT_STREQ(FileOf(app::kBarFrameImage), "waku.png");
  EXPECT_STREQ(FileOf(app::kBarFillImage), "bar.png");
  EXPECT_STREQ(FileOf(app::kDestroyedImage), "metsubou.jpg");
}

}  // namespace
