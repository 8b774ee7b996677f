/*
 * Loads the pictures into a table of handles and maps each enemy to its place there. Both rest on
 * the order of kImageFiles: moving a name means changing the index constants and the sums in
 * EnemyImageIndex.
 */
#include "app/ImageSet.h"

#include <string>

#include "app/DataDirectory.h"
#include "platform/Platform.h"

namespace app {

const std::array<const char*, kImageCount> kImageFiles = {
    "1.png",      "x.png",       "x^2.png",  "x^3.png",   "x^4.png",      "x^5.png",      "x^6.png",       "x^7.png",
    "x^8.png",    "x^9.png",     "e^x.png",  "logx.png",  "sinx.png",     "cosx.png",     "0.png",         "otaku.png",
    "infty.png",  "-infty.png",  "x^-1.png", "nabla.png", "limzero.png",  "liminfty.png", "lim-infty.png", "yuyake.png",
    "aozora.png", "shindou.png", "waku.png", "bar.png",   "metsubou.jpg",
};

void LoadImageSet(ImageSet& images) {
  const std::string directory = DataDirectory() + kImageDirectory;
  std::string missing;
  for (std::size_t i = 0; i < images.size(); ++i) {
    // A failed load keeps its slot, so the later indices do not shift.
    images[i] = platform::LoadImage(directory + kImageFiles[i]);
    if (images[i] == platform::kNoHandle) missing += std::string(missing.empty() ? "" : ", ") + kImageFiles[i];
  }
  // The game goes on without them; the player should still know why the screen looks bare.
  if (!missing.empty()) platform::Warn("pictures not loaded from " + directory + ": " + missing);
}

int EnemyImageIndex(const game::Enemy& enemy) {
  const auto kind = static_cast<int>(enemy.kind);
  switch (enemy.kind) {
    case game::EnemyKind::Power:
      // The exponent is itself the index: 0 gives 1.png and 3 gives x^3.png. Above 9 it would run
      // into e^x.png; all negative exponents share x^-1.png.
      return enemy.value >= 0 ? enemy.value : kNegativePowerImage;
    case game::EnemyKind::Exp:
    case game::EnemyKind::Log:
    case game::EnemyKind::Sin:
    case game::EnemyKind::Cos:
    case game::EnemyKind::Zero:
      return kind + 9;
    case game::EnemyKind::PlusInfinity:
    // One more than above, because the player's picture at 15 lies between 0.png at 14 and
    // infty.png at 16.
    case game::EnemyKind::MinusInfinity:
      return kind + 10;
    case game::EnemyKind::Oscillating:
      return kOscillatingImage;
    case game::EnemyKind::Destruction:
      return kNoImage;
  }
  return kNoImage;
}

}  // namespace app
