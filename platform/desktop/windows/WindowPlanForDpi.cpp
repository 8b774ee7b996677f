/*
 * Measures the frame at the given dpi first, because both the shared placement and the full-screen
 * decision depend on it. The scale only multiplies the inside size.
 */
#include "platform/desktop/windows/WindowPlanForDpi.h"

#include <windows.h>

#include "platform/canvas/Canvas.h"

namespace platform {

namespace {

// SDL's own style for a window that cannot be resized.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

}  // namespace

WindowFrame FrameAround(double dpi) {
  RECT rect{0, 0, kScreenWidth, kScreenHeight};
  if (AdjustWindowRectExForDpi(&rect, kWindowStyle, FALSE, 0, static_cast<UINT>(dpi)) == 0) return {};
  // The rectangle began as the inside at 0,0, so Windows moves left and top below zero; negating
  // them gives the border and title bar thickness.
  return {-rect.left, rect.right - kScreenWidth, -rect.top, rect.bottom - kScreenHeight};
}

WindowPlan PlanWindowForDpi(std::optional<double> dpi, ScreenArea usable) {
  const WindowFrame frame = FrameAround(dpi.value_or(kBaseDpi));
  const WindowPlacement placed = PlaceWindow(ChooseWindowScale(dpi, usable.width, usable.height), usable, frame);
  const bool fits = kScreenWidth + frame.left + frame.right <= usable.width &&
                    kScreenHeight + frame.top + frame.bottom <= usable.height;
  return {placed.x, placed.y, kScreenWidth * placed.scale, kScreenHeight * placed.scale, true, false, !fits};
}

}  // namespace platform
