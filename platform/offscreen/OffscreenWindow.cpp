/*
 * Runs the window interface on the caller's hooks, with a quiet default where a hook is empty.
 * Creating the window also sets the clock source, to the caller's clock or to a counter kept here,
 * and destroying it clears that source.
 */
#include "platform/offscreen/OffscreenWindow.h"

#include <algorithm>
#include <utility>

#include "platform/core/Clock.h"

namespace platform {

namespace {

class OffscreenWindow final : public Window {
 public:
  explicit OffscreenWindow(OffscreenHooks hooks) : hooks_(std::move(hooks)) {
    if (hooks_.clock) {
      SetClockSource(hooks_.clock);
    } else {
      // The lambda reads this object's counter, so the destructor has to clear the source before
      // the object is gone.
      SetClockSource([this] { return clock_; });
    }
  }
  ~OffscreenWindow() override { SetClockSource({}); }
  OffscreenWindow(const OffscreenWindow&) = delete;
  OffscreenWindow& operator=(const OffscreenWindow&) = delete;

  int ProcessMessages() override { return hooks_.processMessages ? hooks_.processMessages() : 0; }

  void SampleKeyboard(std::span<std::uint8_t, 256> keys) override {
    if (hooks_.sampleKeys) {
      hooks_.sampleKeys(keys);
    } else {
      std::fill(keys.begin(), keys.end(), std::uint8_t{0});
    }
  }

  void Present(const Canvas& canvas) override {
    if (hooks_.present) hooks_.present(canvas);
  }

  void Wait(int ms) override {
    if (hooks_.wait) {
      hooks_.wait(ms);
      return;
    }
    // The counter wraps as the real one does.
    const auto advanced = static_cast<std::uint32_t>(clock_) + static_cast<std::uint32_t>(ms);
    // The sum is made unsigned because signed overflow is undefined; the mask then brings it back
    // into the counter's range.
    clock_ = static_cast<std::int32_t>(advanced & static_cast<std::uint32_t>(kCounterMask));
  }

 private:
  OffscreenHooks hooks_;
  std::int32_t clock_ = 0;
};

}  // namespace

std::unique_ptr<Window> OpenOffscreenWindow(OffscreenHooks hooks) {
  return std::make_unique<OffscreenWindow>(std::move(hooks));
}

}  // namespace platform
