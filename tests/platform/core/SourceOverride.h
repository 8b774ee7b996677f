#pragma once
// Replaces the platform's clock or random source for one scope, and restores the real one however the
// scope is left: a failed ASSERT returns early, and the rest of the test program must not run on a fake.
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/core/Clock.h"
#include "platform/core/Random.h"

namespace testing_support {

template <typename Value, void (*Replace)(std::function<Value()>)>
class SourceOverride {
 public:
  explicit SourceOverride(std::function<Value()> source) { Replace(std::move(source)); }
  ~SourceOverride() { Replace({}); }
  SourceOverride(const SourceOverride&) = delete;
  SourceOverride& operator=(const SourceOverride&) = delete;
};

using ClockOverride = SourceOverride<std::int32_t, platform::SetClockSource>;
using RandomOverride = SourceOverride<std::uint32_t, platform::SetRandomSource>;

}  // namespace testing_support
