// The busy play frame (GamePlayFrame) timed in bursts, one for each line read, so that a driver can take
// turns between it and the page's bench on one CPU (bench/web/frame-turns.mjs). On a machine that shares its
// cores one CPU runs a sixth slower than another, and a CPU's speed moves within seconds: only figures taken
// turn by turn on the same CPU compare.
// Prints "ready" once warm; then, for each line holding a count of frames, draws them and prints the µs a
// frame. Run beside the pictures (in build/).
// Usage: teperino-bench-bursts
#include <chrono>
#include <cstdio>
#include <string>

#include "bench/FrameRuns.h"
#include "bench/GamePlayFrame.h"

namespace {

constexpr int kWarmUpFrames = 5000;  // about a third of a second: the pictures and the frame in the caches

double NowUs() {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int main() {
  std::string whyNot;
  const auto frame = bench::GamePlayFrame::Start(whyNot);
  if (!frame) {
    std::fprintf(stderr, "teperino-bench-bursts: %s\n", whyNot.c_str());
    return 1;
  }
  bench::DrawFrames(*frame, kWarmUpFrames);
  std::printf("ready\n");
  std::fflush(stdout);
  int frames = 0;
  while (std::scanf("%d", &frames) == 1 && frames > 0) {
    const double start = NowUs();
    bench::DrawFrames(*frame, frames);
    std::printf("%.3f\n", (NowUs() - start) / frames);
    std::fflush(stdout);
  }
  return 0;
}
