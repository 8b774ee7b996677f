/*
 * Times the program's start on stderr when TEPERINO_START_TRACE is exactly 1. MarkStart prints at
 * once, while StartSpanTimer adds its time to the shared traceState, whose totals MarkFirstFrame
 * prints before it switches tracing off for good.
 */
#include "platform/core/StartTrace.h"

#include <array>
#include <cstdio>

#include "platform/core/Environment.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

struct Span {
  const char* name;
  int calls = 0;
  Clock::duration spent{};
  Clock::time_point lastEnd{};
};

struct TraceState {
  // Taken while the program's statics are made, before main: as near to its load as the program sees.
  Clock::time_point loaded = Clock::now();
  bool on = EnvironmentValue("TEPERINO_START_TRACE") == "1";
  // In the order of StartSpan, whose value is the index here; a new span needs its name at the
  // same place.
  std::array<Span, 3> spans{{{"pictures"}, {"faces"}, {"waits"}}};
};

TraceState traceState;

double Ms(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

void Line(const char* step, Clock::time_point at, const char* detail) {
  const long long steadyUs = std::chrono::duration_cast<std::chrono::microseconds>(at.time_since_epoch()).count();
  std::fprintf(stderr, "start: %-14s  %8.2f ms  steady %lld us%s%s\n", step, Ms(at - traceState.loaded), steadyUs,
               detail[0] == '\0' ? "" : "  ", detail);
}

}  // namespace

void MarkStart(const char* step) {
  if (traceState.on) Line(step, Clock::now(), "");
}

StartSpanTimer::StartSpanTimer(StartSpan span)
    : span_(span), began_(traceState.on ? Clock::now() : Clock::time_point{}) {}

StartSpanTimer::~StartSpanTimer() {
  // Tracing never switches back on, so began_ is a real time whenever this passes. A timer still
  // open at the first frame is not counted.
  if (!traceState.on) return;
  Span& span = traceState.spans[static_cast<std::size_t>(span_)];
  span.lastEnd = Clock::now();
  span.spent += span.lastEnd - began_;
  ++span.calls;
}

void MarkFirstFrame() {
  if (!traceState.on) return;
  // Read before the span lines are printed, so printing them does not delay the mark.
  const Clock::time_point now = Clock::now();
  for (const Span& span : traceState.spans) {
    if (span.calls == 0) continue;
    char detail[64];
    std::snprintf(detail, sizeof detail, "%d calls, %.2f ms in them", span.calls, Ms(span.spent));
    // Placed at the end of the span's last call, so it may show an earlier time than lines already
    // printed.
    Line(span.name, span.lastEnd, detail);
  }
  Line("first frame", now, "");
  traceState.on = false;
}

}  // namespace platform
