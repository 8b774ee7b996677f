#pragma once
// At most 60 frames a second: frame k may not be shown before start + k/60 s. The deadlines are counted
// from one start, so they never drift; a frame more than a few periods late starts a new count instead of
// letting the next frames burst out to catch up. Pure arithmetic: the caller reads the clock and sleeps.
#include <chrono>
#include <cstdint>

namespace platform {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kFramesPerSecond = 60;
  static constexpr int kLateFramesBeforeResync = 3;

  explicit FramePacer(Clock::time_point start) : start_(start) {}

  // A frame was just shown at now: the time before which the next one must not be shown (now or later).
  Clock::time_point Next(Clock::time_point now);

 private:
  Clock::time_point Deadline(std::int64_t frame) const;

  Clock::time_point start_;
  std::int64_t frame_ = 0;
};

}  // namespace platform
