#pragma once
// A stand-in for the busy play frame, not the play screen's own drawing: the same kinds and amounts of work
// (an opaque background, a stretched bar, many alpha-blended sprites, one partly off the edge, the score)
// as plain pixels and positions, so that our canvas and SDL's renderer can draw exactly the same thing and
// be timed against each other. Its coordinates are its own; the game's frame is app/PlayStep.cpp's.
#include <cstdint>
#include <vector>

namespace bench {

struct SceneImage {
  int width = 0;
  int height = 0;
  bool hasAlpha = false;
  std::vector<std::uint32_t> argb;
};

struct Point {
  int x;
  int y;
};

struct PlayScene {
  SceneImage background;  // 640 x 480, opaque
  SceneImage bar;         // stretched onto the hit-point rectangle
  SceneImage sprite;      // an enemy: soft-edged, blended by alpha
  int barX1 = 20, barY1 = 20, barX2 = 420, barY2 = 50;
  std::vector<Point> sprites;  // centres, one partly off the right edge as an entering enemy is
  Point score{500, 30};
};

PlayScene MakePlayScene();

}  // namespace bench
