/*
 * Checks elapsed time and the millisecond count on a clock that wraps from 2^31 - 1 to 0.
 */
#include "platform/core/Clock.h"

#include <gtest/gtest.h>

namespace {

TEST(ElapsedMs, CountsAcrossTheThirtyOneBitWrap) {
  struct Case {
    std::int32_t now;
    std::int32_t then;
    std::int32_t expected;
  };
  // The fourth row takes one step to 0x7fffffff, one to 0 and 999 more: 1001.
  const Case cases[] = {
      {1000, 0, 1000},
      {5, 5, 0},
      {0, 0x7fffffff, 1},           // wrapped just now
      {999, 0x7fffffff - 1, 1001},  // a second across the wrap
      {0x7fffffff, 0, 0x7fffffff},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::ElapsedMs(c.now, c.then), c.expected) << c.now << " - " << c.then;
}

TEST(MillisecondCount, StaysWithinThirtyOneBitsAndHonoursAReplacement) {
  EXPECT_GE(platform::MillisecondCount(), 0);
  platform::SetClockSource([] { return -1; });  // all bits set: masked to 2^31 - 1
  EXPECT_EQ(platform::MillisecondCount(), 0x7fffffff);
  // An empty function brings the real clock back for later tests.
  platform::SetClockSource({});
  EXPECT_GE(platform::MillisecondCount(), 0);
}

}  // namespace
