/*
 * Integer arithmetic that tries the largest whole multiple first and falls back to filling the
 * limiting side, when not even 1x fits or when the multiple leaves too much black and a fill looks
 * sharp.
 */
#include "platform/shared/FrameFit.h"

#include <algorithm>
#include <cstdint>

#include "platform/canvas/Canvas.h"

namespace platform {

namespace {

// The limiting side filled, the other in proportion, rounded down so that it still fits.
FrameFit FillLimitingSide(FitKind kind, int width, int height) {
  const auto w = static_cast<std::int64_t>(width);
  const auto h = static_cast<std::int64_t>(height);
  // Cross-multiplying in 64 bits avoids both rounding and int overflow. The max keeps a sliver
  // visible: a 1x1 area would otherwise get height 480 / 640 = 0.
  if (w * kScreenHeight <= h * kScreenWidth) {
    return {kind, width, std::max(1, static_cast<int>(w * kScreenHeight / kScreenWidth))};
  }
  return {kind, std::max(1, static_cast<int>(h * kScreenWidth / kScreenHeight)), height};
}

}  // namespace

FrameFit FitFrame(int width, int height, bool fillLooksSharp) {
  if (width <= 0 || height <= 0) return {FitKind::Whole, kScreenWidth, kScreenHeight};
  const int whole = std::min(width / kScreenWidth, height / kScreenHeight);
  if (whole < 1) return FillLimitingSide(FitKind::FitDown, width, height);
  // The limiting side is the one the multiple fills the larger share of.
  const auto w = static_cast<std::int64_t>(width);
  const auto h = static_cast<std::int64_t>(height);
  const std::int64_t shownWidth = std::int64_t{whole} * kScreenWidth;
  const std::int64_t shownHeight = std::int64_t{whole} * kScreenHeight;
  // Shares compared without dividing: in 1000x700, 1x fills 480/700 of the height, under 3/4, so a
  // sharp fill gives 933x700.
  const bool fillsEnough =
      kWholeFillDenominator * std::max(shownWidth * h, shownHeight * w) >= kWholeFillNumerator * w * h;
  if (fillsEnough || !fillLooksSharp) {
    return {FitKind::Whole, static_cast<int>(shownWidth), static_cast<int>(shownHeight)};
  }
  return FillLimitingSide(FitKind::Fill, width, height);
}

FrameFit FitPageFrame(int width, int height, double devicePixelRatio) {
  return FitFrame(width, height, devicePixelRatio >= kDenseRatio);
}

FrameFit FitDesktopFrame(int width, int height) { return FitFrame(width, height, true); }

}  // namespace platform
