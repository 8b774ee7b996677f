// The game's busy play frame in the browser (GamePlayFrame, as the native BM_GamePlayFrame draws it),
// timed by the page's clock, since Google Benchmark has no WebAssembly build. A warm-up settles the
// engine's tiers and sizes a run; then several runs of many frames each, and the median run's time a frame
// is the figure the page shows. After them the frame stays, for a driver's turns (TimeFrames). Only drawing
// is timed: the frame's conversion for the page's canvas is no part of a frame.
#include <emscripten.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/FrameRuns.h"
#include "bench/GamePlayFrame.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasHash.h"

// The page (bench.html) shows the figure and a driver reads it from Module.benchResult.
EM_JS(void, TellResult, (double medianUs, double bestUs, double worstUs, int runs, int framesPerRun, const char* hash),
      {
        Module["benchResult"] = {
          medianUs : medianUs,
          bestUs : bestUs,
          worstUs : worstUs,
          runs : runs,
          framesPerRun : framesPerRun,
          hash : UTF8ToString(hash)
        };
        if (Module["onBenchDone"]) Module["onBenchDone"](Module["benchResult"]);
      });

namespace {

// Both engines start on a quick compiler and swap in optimised code from a background thread; on a busy
// machine that thread may take a while.
constexpr double kWarmUpMs = 2000.0;
// Long enough that a coarse clock (1 ms, where the page is not isolated) costs under a percent of a run;
// many runs, since on a shared machine the best run is the one least disturbed.
constexpr double kRunMs = 200.0;
constexpr int kRuns = 15;

// Kept after main returns, for the driver's turns (TimeFrames).
std::unique_ptr<bench::GamePlayFrame> gFrame;

}  // namespace

// One turn of a driver that takes turns between the page and the native bench on one CPU
// (bench/web/frame-turns.mjs, with teperino-bench-bursts): draws `frames` frames and gives the µs a frame; -1
// before the page's own runs have ended.
extern "C" EMSCRIPTEN_KEEPALIVE double TimeFrames(int frames) {
  if (!gFrame || frames <= 0) return -1.0;
  const double start = emscripten_get_now();
  bench::DrawFrames(*gFrame, frames);
  return (emscripten_get_now() - start) * 1000.0 / frames;
}

int main() {
  std::string whyNot;
  auto frame = bench::GamePlayFrame::Start(whyNot);
  if (!frame) {
    std::printf("no frame to time: %s\n", whyNot.c_str());
    return 1;
  }

  int warmUpFrames = 0;
  const double warmUpStart = emscripten_get_now();
  double elapsed = 0.0;
  while (elapsed < kWarmUpMs) {
    bench::DrawFrames(*frame, 10);
    warmUpFrames += 10;
    elapsed = emscripten_get_now() - warmUpStart;
  }
  const int framesPerRun = std::max(1, static_cast<int>(std::lround(warmUpFrames * kRunMs / elapsed)));

  std::vector<double> usPerFrame;
  for (int run = 0; run < kRuns; ++run) {
    const double start = emscripten_get_now();
    bench::DrawFrames(*frame, framesPerRun);
    usPerFrame.push_back((emscripten_get_now() - start) * 1000.0 / framesPerRun);
  }
  std::sort(usPerFrame.begin(), usPerFrame.end());
  const double median = usPerFrame[usPerFrame.size() / 2];

  char hash[17];
  std::snprintf(hash, sizeof hash, "%016" PRIx64, platform::FrameHash(frame->Frame()));
  std::printf("busy play frame: %.1f us (median of %d runs of %d frames; best %.1f, worst %.1f)\n", median, kRuns,
              framesPerRun, usPerFrame.front(), usPerFrame.back());
  std::printf("frame %s: the game's frame %d, %zu enemies and bullets\n", hash, frame->FrameNumber(), frame->Shown());
  gFrame = std::move(frame);
  TellResult(median, usPerFrame.front(), usPerFrame.back(), kRuns, framesPerRun, hash);
  return 0;
}
