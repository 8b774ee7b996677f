#pragma once
// The 29 pictures, loaded once at start-up. Pictures are found by arithmetic on these indices,
// so the order is fixed.
#include <array>
#include <cstdint>

#include "game/Enemy.h"
#include "game/Weapon.h"

namespace app {

inline constexpr int kImageCount = 29;
inline constexpr int kPlayerImage = 15;
inline constexpr int kNegativePowerImage = 18;
inline constexpr int kFirstWeaponImage = 19;
inline constexpr int kFirstBackgroundImage = 23;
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

}  // namespace app
