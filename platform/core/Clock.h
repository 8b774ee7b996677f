#pragma once
// The millisecond counter: a steady clock masked to 31 bits, so it wraps every 2^31 ms.
// Read by the play update and the start-up; tests and tools supply their own.
#include <cstdint>
#include <functional>

namespace platform {

inline constexpr std::int32_t kCounterMask = 0x7fffffff;

std::int32_t MillisecondCount();
// The steady clock itself, masked the same way, whatever source is set.
std::int32_t SteadyMillisecondCount();
// An empty function restores the system clock.
void SetClockSource(std::function<std::int32_t()> source);

// now - then modulo 2^31: the time between two counter readings, right across a wrap.
constexpr std::int32_t ElapsedMs(std::int32_t now, std::int32_t then) {
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(then)) &
                                   static_cast<std::uint32_t>(kCounterMask));
}

}  // namespace platform
