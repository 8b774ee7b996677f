/*
 * Picks a whole-number scale from the dpi, then fits and places the framed window. Neither
 * function returns a scale below 1.
 */
#include "platform/desktop/WindowScale.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/Canvas.h"

namespace platform {

namespace {

// Beyond any real desktop; keeps a silly resource from asking for an absurd window.
constexpr double kMaxDpi = 96.0 * 16;

}  // namespace

int ChooseWindowScale(std::optional<double> dpi, int usableWidth, int usableHeight) {
  if (!dpi || !std::isfinite(*dpi) || *dpi < kBaseDpi) return 1;
  // 144 dpi gives 1.5, floored to 1; 192 gives 2, which survives the loop only if 1280x960 fits.
  int scale = static_cast<int>(std::floor(std::min(*dpi, kMaxDpi) / kBaseDpi));
  while (scale > 1 && (kScreenWidth * scale > usableWidth || kScreenHeight * scale > usableHeight)) --scale;
  return scale;
}

WindowPlacement PlaceWindow(int wantedScale, ScreenArea usable, WindowFrame frame) {
  const int frameWidth = frame.left + frame.right;
  const int frameHeight = frame.top + frame.bottom;
  int scale = std::max(wantedScale, 1);
  while (scale > 1 &&
         (kScreenWidth * scale + frameWidth > usable.width || kScreenHeight * scale + frameHeight > usable.height)) {
    --scale;
  }
  const int outerWidth = kScreenWidth * scale + frameWidth;
  const int outerHeight = kScreenHeight * scale + frameHeight;
  // Centres the outer rectangle, then steps in past the borders: 1920 usable from x 0, scale 2,
  // sides of 4 give 316 + 4 = 320.
  return {scale, usable.x + std::max(0, (usable.width - outerWidth) / 2) + frame.left,
          usable.y + std::max(0, (usable.height - outerHeight) / 2) + frame.top};
}

}  // namespace platform
