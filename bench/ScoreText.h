#pragma once
// The score line of the play screen, "成績:12点" at the score font's size, drawn onto a canvas.
#include <memory>

#include "platform/canvas/Canvas.h"

namespace bench {

class ScoreText {
 public:
  ScoreText();
  ~ScoreText();
  ScoreText(const ScoreText&) = delete;
  ScoreText& operator=(const ScoreText&) = delete;

  void Draw(platform::Canvas& canvas, int x, int y);
  // False when the glyphs are a stand-in of about the same number of pixels (no Japanese face installed).
  bool RealFont() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace bench
