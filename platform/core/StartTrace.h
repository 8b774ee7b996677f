#pragma once
// With TEPERINO_START_TRACE=1, one line on stderr for each step from the program's start to its first
// frame, for tools/start-bench and for anyone asking where the start goes. Unset, it prints nothing and
// costs a branch. The backend marks its steps; the facade times pictures and faces and marks the frame.
#include <chrono>

namespace platform {

enum class StartSpan { Pictures, Faces, Waits };

// A step done just now: its time from the program's load, and the steady clock for scripts to compare.
void MarkStart(const char* step);

// Time spent in many calls before the first frame, told with it.
class StartSpanTimer {
 public:
  explicit StartSpanTimer(StartSpan span);
  ~StartSpanTimer();
  StartSpanTimer(const StartSpanTimer&) = delete;
  StartSpanTimer& operator=(const StartSpanTimer&) = delete;

 private:
  StartSpan span_;
  std::chrono::steady_clock::time_point began_;
};

// The first frame is on the screen: the spans, then the mark; nothing is traced after it.
void MarkFirstFrame();

}  // namespace platform
