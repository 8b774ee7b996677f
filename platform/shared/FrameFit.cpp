/*
 * Takes the tighter of the two whole ratios: 1920x1080 gives min(3, 2) = 2.
 */
#include "platform/shared/FrameFit.h"

#include <algorithm>

#include "platform/canvas/Canvas.h"

namespace platform {

int LargestWholeScale(int width, int height) {
  return std::max(1, std::min(width / kScreenWidth, height / kScreenHeight));
}

}  // namespace platform
