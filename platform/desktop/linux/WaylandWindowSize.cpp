/*
 * Steps the picture's multiple down from the output's scale, stopping at 1 even if that does not
 * fit, then converts it to points.
 */
#include "platform/desktop/linux/WaylandWindowSize.h"

#include <algorithm>

#include "platform/canvas/Canvas.h"

namespace platform {

WaylandWindowSize FitWaylandWindow(int outputScale, int outputWidth, int outputHeight, int titleBarHeight) {
  const int scale = std::max(outputScale, 1);
  int multiple = scale;
  const auto fits = [&](int m) {
    return kScreenWidth * m <= outputWidth && kScreenHeight * m + titleBarHeight * scale <= outputHeight;
  };
  while (multiple > 1 && !fits(multiple)) --multiple;
  // Rounds up: at scale 3, 640 pixels give 642 / 3 = 214 points.
  const auto points = [scale](int pixels) { return (pixels + scale - 1) / scale; };
  return {multiple, points(kScreenWidth * multiple), points(kScreenHeight * multiple)};
}

}  // namespace platform
