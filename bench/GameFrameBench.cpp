// The game's own busy play frame (GamePlayFrame), drawn by the play screen's drawing over the facade: the
// figure the browser's bench (bench/web) is held to.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/GamePlayFrame.h"
#include "platform/canvas/Canvas.h"

namespace {

void BM_GamePlayFrame(benchmark::State& state) {
  std::string whyNot;
  const auto frame = bench::GamePlayFrame::Start(whyNot);
  if (!frame) {
    state.SkipWithError(whyNot.c_str());
    return;
  }
  state.SetLabel("frame " + std::to_string(frame->FrameNumber()) + ", " + std::to_string(frame->Shown()) +
                 " enemies and bullets");
  for (auto _ : state) {
    frame->Draw();
    benchmark::DoNotOptimize(frame->Frame().Pixels().data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_GamePlayFrame);

}  // namespace
