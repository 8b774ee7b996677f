#pragma once
// Replaces the platform's clock or random source for one scope, and restores the real one however the
// scope is left: a failed ASSERT returns early, and the rest of the test program must not run on a fake.
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/core/Clock.h"
#include "platform/core/Random.h"

namespace testing_support {

class ClockOverride {
 public:
  explicit ClockOverride(std::function<std::int32_t()> source) { platform::SetClockSource(std::move(source)); }
  ~ClockOverride() { platform::SetClockSource({}); }
  ClockOverride(const ClockOverride&) = delete;
  ClockOverride& operator=(const ClockOverride&) = delete;
};

class RandomOverride {
 public:
  explicit RandomOverride(std::function<std::uint32_t()> source) { platform::SetRandomSource(std::move(source)); }
  ~RandomOverride() { platform::SetRandomSource({}); }
  RandomOverride(const RandomOverride&) = delete;
  RandomOverride& operator=(const RandomOverride&) = delete;
};

}  // namespace testing_support
