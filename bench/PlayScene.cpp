/*
 * Builds a fixed scene from arithmetic alone, with no files, clock or random draws, so repeated
 * builds give equal pixels and positions. MakePlayScene fills three images row by row from the
 * top, then places the sprite centres.
 */
#include "bench/PlayScene.h"

#include <algorithm>
#include <cmath>

namespace bench {

namespace {

// Each channel must already be 0 to 255: nothing is masked, so a larger value would spill into the
// channel above.
std::uint32_t Argb(int alpha, int red, int green, int blue) {
  return (static_cast<std::uint32_t>(alpha) << 24) | (static_cast<std::uint32_t>(red) << 16) |
         (static_cast<std::uint32_t>(green) << 8) | static_cast<std::uint32_t>(blue);
}

// An evening sky: never pure black, so nothing of it is keyed out.
SceneImage Background() {
  SceneImage image{640, 480, false, {}};
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      image.argb.push_back(Argb(255, 250 - y / 3, 120 + y / 5 + x / 40, 60 + x / 8));
    }
  }
  return image;
}

SceneImage Bar() {
  SceneImage image{8, 30, false, {}};
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) image.argb.push_back(Argb(255, 40 + 6 * y, 200, 60 + 10 * x));
  }
  return image;
}

// An ellipse filling 60 x 40 with a soft one-and-a-half pixel rim and a darker stroke across it.
SceneImage Sprite() {
  SceneImage image{60, 40, true, {}};
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const double dx = (x + 0.5 - 30.0) / 30.0;
      const double dy = (y + 0.5 - 20.0) / 20.0;
      // At the left and right ends the radius is 30, not 20, so the rim there is 2.25 pixels wide.
      const double edge = (1.0 - std::sqrt(dx * dx + dy * dy)) * 20.0 / 1.5;
      const int alpha = static_cast<int>(std::clamp(edge, 0.0, 1.0) * 255.0);
      const bool stroke = std::abs(y - 20) <= 2 || std::abs(x - 30) <= 1;
      image.argb.push_back(stroke ? Argb(alpha, 20, 20, 60) : Argb(alpha, 230, 230 - y, 180 + x));
    }
  }
  return image;
}

}  // namespace

PlayScene MakePlayScene() {
  PlayScene scene;
  scene.background = Background();
  scene.bar = Bar();
  scene.sprite = Sprite();
  // Six columns by four rows, each row shifted 13 further right: i = 7 gives (183, 195).
  for (int i = 0; i < 24; ++i) scene.sprites.push_back({70 + (i % 6) * 100 + (i / 6) * 13, 100 + (i / 6) * 95});
  // Moved from 570, so the 60-pixel sprite reaches about 22 pixels past the edge at 640.
  scene.sprites[5].x = 632;
  return scene;
}

}  // namespace bench
