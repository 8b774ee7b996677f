/*
 * Gives a millisecond count from a replaceable source, or from the steady clock while none is set.
 * Both are masked with kCounterMask, so a reading is never negative.
 */
#include "platform/core/Clock.h"

#include <chrono>
#include <utility>

namespace platform {

namespace {

// Made at first use, so static initialisers elsewhere may already call it.
std::function<std::int32_t()>& Source() {
  static std::function<std::int32_t()> source;
  return source;
}

}  // namespace

std::int32_t MillisecondCount() {
  if (const auto& source = Source()) return source() & kCounterMask;
  return SteadyMillisecondCount();
}

std::int32_t SteadyMillisecondCount() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
  return static_cast<std::int32_t>(static_cast<std::uint64_t>(ms) & static_cast<std::uint64_t>(kCounterMask));
}

void SetClockSource(std::function<std::int32_t()> source) { Source() = std::move(source); }

}  // namespace platform
