// Prints the busy play frame's fingerprint and whether the score was drawn in the real face, so that the
// browser's bench (bench/web) can show it drew the very frame the native bench times.
#include <cinttypes>
#include <cstdio>

#include "bench/CanvasPlayFrame.h"
#include "platform/canvas/CanvasHash.h"

int main() {
  bench::CanvasScene scene;
  platform::Canvas canvas;
  bench::DrawCanvasFrame(canvas, scene);
  std::printf("%016" PRIx64 " %s\n", platform::FrameHash(canvas), scene.score.RealFont() ? "real-font" : "stand-in");
  return 0;
}
