#pragma once
// The 29 pictures, loaded once at start-up in the order of kImageFiles. Each thing on the field finds its
// picture through the tables in ImageSet.cpp, never by arithmetic on another index.
#include <array>
#include <cstdint>

#include "game/Enemy.h"
#include "game/Weapon.h"

namespace app {

inline constexpr int kImageCount = 29;

// Each picture's place in kImageFiles, and so in the loaded set.
inline constexpr int kConstantImage = 0;  // x^0; x^1 to x^9 follow it
inline constexpr int kLargestPowerWithPicture = 9;
inline constexpr int kExpImage = 10;
inline constexpr int kLogImage = 11;
inline constexpr int kSinImage = 12;
inline constexpr int kCosImage = 13;
inline constexpr int kZeroImage = 14;
inline constexpr int kPlayerImage = 15;
inline constexpr int kPlusInfinityImage = 16;
inline constexpr int kMinusInfinityImage = 17;
inline constexpr int kNegativePowerImage = 18;
inline constexpr int kNablaImage = 19;
inline constexpr int kLimZeroImage = 20;
inline constexpr int kLimPlusInfinityImage = 21;
inline constexpr int kLimMinusInfinityImage = 22;
inline constexpr int kEveningSkyImage = 23;
inline constexpr int kBlueSkyImage = 24;
inline constexpr int kOscillatingImage = 25;
inline constexpr int kBarFrameImage = 26;
inline constexpr int kBarFillImage = 27;
inline constexpr int kDestroyedImage = 28;
inline constexpr int kNoImage = -1;

using ImageSet = std::array<int, kImageCount>;  // platform handles, -1 where a file failed

// The directory, relative to DataDirectory(), and the file names in index order.
inline constexpr const char* kImageDirectory = "リソース/画像/";
extern const std::array<const char*, kImageCount> kImageFiles;

// 29 loads in index order; handles are kept as returned, failures included.
void LoadImageSet(ImageSet& images);

// The index of an enemy's picture, or kNoImage for Destruction.
int EnemyImageIndex(const game::Enemy& enemy);

// The picture of a weapon, in the corner and on each of its bullets.
int WeaponImageIndex(game::Weapon weapon);

// The picture of a game's background: 0 the evening sky, 1 the blue sky.
int BackgroundImageIndex(int background);

}  // namespace app
