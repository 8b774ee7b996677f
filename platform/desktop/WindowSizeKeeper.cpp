/*
 * Remembers the last size it corrected, so a repeat is let stand; reaching the kept size forgets
 * it.
 */
#include "platform/desktop/WindowSizeKeeper.h"

namespace platform {

std::optional<WindowSize> WindowSizeKeeper::Changed(WindowSize now, bool fullScreen) {
  if (fullScreen) return std::nullopt;
  if (now == kept_) {
    correctedFrom_.reset();
    return std::nullopt;
  }
  if (correctedFrom_ == now) return std::nullopt;
  correctedFrom_ = now;
  return kept_;
}

}  // namespace platform
