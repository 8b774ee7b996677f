#include "platform/shared/FramePacer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using platform::FramePacer;
using namespace std::chrono_literals;

const FramePacer::Clock::time_point kStart{1000h};

// Frame k's deadline, exactly as a rational number of seconds would place it.
FramePacer::Clock::time_point Frame(FramePacer::Clock::time_point start, long long k) {
  return start + std::chrono::nanoseconds(k * 1'000'000'000LL / 60);
}

TEST(FramePacer, HoldsQuickFramesToSixtyASecondWithoutDrift) {
  FramePacer pacer(kStart);
  FramePacer::Clock::time_point now = kStart + 2ms;  // each frame takes 2 ms to draw
  FramePacer::Clock::time_point last{};
  for (long long k = 1; k <= 60 * 60 * 10; ++k) {  // ten minutes
    last = pacer.Next(now);
    ASSERT_EQ(last, Frame(kStart, k)) << "frame " << k;
    now = last + 2ms;
  }
  // 36000 periods of 1/60 s, none rounded on its own: the ten minutes end on the nanosecond.
  EXPECT_EQ(last, kStart + 10min);
}

TEST(FramePacer, ALittleLateKeepsTheBeatALotLateStartsAgain) {
  struct Case {
    const char* what;
    std::chrono::microseconds lateBy;  // past frame 1's deadline when frame 1 is shown
    bool resync;
  };
  const Case cases[] = {
      {"on time", 0us, false},
      {"half a frame late", 8000us, false},
      {"three frames late", 50000us, false},
      {"just over three frames late", 50001us, true},
      {"a long pause", 5'000'000us, true},
  };
  for (const Case& c : cases) {
    FramePacer pacer(kStart);
    const auto shown = Frame(kStart, 1) + c.lateBy;
    EXPECT_EQ(pacer.Next(shown), shown) << c.what << ": a late frame never waits";
    // The frame after: on the old beat when only a little late, a full period after the late one otherwise.
    const auto expected = c.resync ? Frame(shown, 1) : std::max(Frame(kStart, 2), shown);
    EXPECT_EQ(pacer.Next(shown), expected) << c.what;
  }
}

TEST(FramePacer, AfterALongPauseTheNewBeatIsSteadyToo) {
  FramePacer pacer(kStart);
  const auto resumed = kStart + 3s;
  ASSERT_EQ(pacer.Next(resumed), resumed);
  auto now = resumed;
  for (long long k = 1; k <= 120; ++k) {
    const auto next = pacer.Next(now);
    ASSERT_EQ(next, Frame(resumed, k)) << "frame " << k;
    now = next + 1ms;
  }
}

}  // namespace
