/*
 * Loads the game's pictures into a table of platform handles, and maps enemies, weapons and the
 * background number to places in that table. The lookups return an index and not a handle, so a
 * caller reads its ImageSet with the result. LoadImageSet has to fill that set before a handle
 * read from it can be drawn. kNoImage is -1, which is no place in the set.
 */
#include "app/ImageSet.h"

#include <string>

#include "app/DataDirectory.h"
#include "platform/Platform.h"

namespace app {

// The order is a contract with the index constants in the header: moving or inserting a name
// changes what is drawn for every later index. Places 0 to 9 must stay in order of exponent,
// because EnemyImageIndex adds the exponent to kConstantImage.
const std::array<const char*, kImageCount> kImageFiles = {
    "1.png",      "x.png",       "x^2.png",  "x^3.png",   "x^4.png",      "x^5.png",      "x^6.png",       "x^7.png",
    "x^8.png",    "x^9.png",     "e^x.png",  "logx.png",  "sinx.png",     "cosx.png",     "0.png",         "otaku.png",
    "infty.png",  "-infty.png",  "x^-1.png", "nabla.png", "limzero.png",  "liminfty.png", "lim-infty.png", "yuyake.png",
    "aozora.png", "shindou.png", "waku.png", "bar.png",   "metsubou.jpg",
};

namespace {

template <typename Key>
struct Picture {
  Key key;
  int image;
};

// Power is left out: its picture follows its exponent. Destruction ends the game and is never drawn.
constexpr Picture<game::EnemyKind> kEnemyPictures[] = {
    {game::EnemyKind::Exp, kExpImage},
    {game::EnemyKind::Log, kLogImage},
    {game::EnemyKind::Sin, kSinImage},
    {game::EnemyKind::Cos, kCosImage},
    {game::EnemyKind::Zero, kZeroImage},
    {game::EnemyKind::PlusInfinity, kPlusInfinityImage},
    {game::EnemyKind::MinusInfinity, kMinusInfinityImage},
    {game::EnemyKind::Oscillating, kOscillatingImage},
};

constexpr Picture<game::Weapon> kWeaponPictures[] = {
    {game::Weapon::Nabla, kNablaImage},
    {game::Weapon::LimZero, kLimZeroImage},
    {game::Weapon::LimPlusInfinity, kLimPlusInfinityImage},
    {game::Weapon::LimMinusInfinity, kLimMinusInfinityImage},
};

// A linear search where the first match wins; a key without a row, such as Destruction, gives
// kNoImage.
template <typename Key, std::size_t n>
constexpr int Find(const Picture<Key> (&pictures)[n], Key key) {
  for (const Picture<Key>& picture : pictures) {
    if (picture.key == key) return picture.image;
  }
  return kNoImage;
}

}  // namespace

void LoadImageSet(ImageSet& images) {
  const std::string directory = DataDirectory() + kImageDirectory;
  std::string missing;
  for (std::size_t i = 0; i < images.size(); ++i) {
    // A failed load still takes its place, so the pictures after it keep their indices.
    images[i] = platform::LoadImage(directory + kImageFiles[i]);
    if (images[i] == platform::kNoHandle) missing += std::string(missing.empty() ? "" : ", ") + kImageFiles[i];
  }
  // The game goes on without them; the player should still know why the screen looks bare.
  if (!missing.empty()) platform::Warn("pictures not loaded from " + directory + ": " + missing);
}

int EnemyImageIndex(const game::Enemy& enemy) {
  if (enemy.kind != game::EnemyKind::Power) return Find(kEnemyPictures, enemy.kind);
  // x^-n is drawn as x^-1 with its exponent beside it.
  if (enemy.value < 0) return kNegativePowerImage;
  // An exponent of 3 gives 0 + 3, "x^3.png", and 0 gives "1.png"; 10 has no picture and gives
  // kNoImage.
  return enemy.value <= kLargestPowerWithPicture ? kConstantImage + enemy.value : kNoImage;
}

int WeaponImageIndex(game::Weapon weapon) { return Find(kWeaponPictures, weapon); }

int BackgroundImageIndex(int background) { return background == 0 ? kEveningSkyImage : kBlueSkyImage; }

}  // namespace app
