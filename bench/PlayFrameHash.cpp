// Prints the fingerprint of the game's busy play frame (GamePlayFrame), so that the browser's bench
// (bench/web) can show it drew the very frame the native bench times; with a path, saves the frame there
// as a PNG too, to look at.
// Usage: teperino-bench-frame [PNG]
#include <cinttypes>
#include <cstdio>
#include <string>

#include "bench/GamePlayFrame.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasHash.h"

int main(int argc, char** argv) {
  std::string whyNot;
  const auto frame = bench::GamePlayFrame::Start(whyNot);
  if (!frame) {
    std::fprintf(stderr, "teperino-bench-frame: %s\n", whyNot.c_str());
    return 1;
  }
  frame->Draw();
  if (argc > 1 && !platform::SavePng(frame->Frame(), argv[1])) {
    std::fprintf(stderr, "teperino-bench-frame: cannot write %s\n", argv[1]);
    return 1;
  }
  std::printf("%016" PRIx64 "\n", platform::FrameHash(frame->Frame()));
  return 0;
}
