#include "platform/shared/FramePacer.h"

namespace platform {

FramePacer::Clock::time_point FramePacer::Deadline(std::int64_t frame) const {
  // Whole nanoseconds from the start, so no rounding error builds up from one frame to the next.
  const auto sinceStart = std::chrono::nanoseconds(frame * std::nano::den / kFramesPerSecond);
  return start_ + std::chrono::duration_cast<Clock::duration>(sinceStart);
}

FramePacer::Clock::time_point FramePacer::Next(Clock::time_point now) {
  ++frame_;
  const Clock::time_point deadline = Deadline(frame_);
  if (now > Deadline(frame_ + kLateFramesBeforeResync)) {
    // Far behind (a pause, a stall): count again from now rather than rush the missed frames out.
    start_ = now;
    frame_ = 0;
    return now;
  }
  return deadline > now ? deadline : now;
}

}  // namespace platform
