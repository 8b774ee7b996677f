#pragma once
// The busy play frame on our canvas: the scene's pictures made once, then one frame drawn as the play
// screen draws it. The native bench and the browser's bench both draw it from here, so they time the same work.
#include <memory>

#include "bench/PlayScene.h"
#include "bench/ScoreText.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Image.h"

namespace bench {

struct CanvasScene {
  PlayScene scene = MakePlayScene();
  std::unique_ptr<platform::Image> background = Load(scene.background);
  std::unique_ptr<platform::Image> bar = Load(scene.bar);
  std::unique_ptr<platform::Image> sprite = Load(scene.sprite);
  ScoreText score;

  static std::unique_ptr<platform::Image> Load(const SceneImage& image) {
    return platform::MakeImage(image.width, image.height, image.hasAlpha, image.argb);
  }
};

inline void DrawCanvasFrame(platform::Canvas& canvas, CanvasScene& s) {
  canvas.Clear(platform::MakeColour(255, 255, 255));
  canvas.DrawImage(0, 0, *s.background, true);
  canvas.DrawStretchedImage(s.scene.barX1, s.scene.barY1, s.scene.barX2, s.scene.barY2, *s.bar, true);
  s.score.Draw(canvas, s.scene.score.x, s.scene.score.y);
  for (const Point& centre : s.scene.sprites) canvas.DrawCentredImage(centre.x, centre.y, *s.sprite, true);
}

}  // namespace bench
