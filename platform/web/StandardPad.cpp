#include "platform/web/StandardPad.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace platform {

namespace {

// Button and axis indices of the standard layout (W3C Gamepad, "Remapping").
constexpr std::size_t kSouth = 0;
constexpr std::size_t kWest = 2;
constexpr std::size_t kBack = 8;  // Back / Select / View
constexpr std::size_t kDpadUp = 12;
constexpr std::size_t kDpadDown = 13;
constexpr std::size_t kDpadLeft = 14;
constexpr std::size_t kDpadRight = 15;
constexpr std::size_t kLeftStickX = 0;
constexpr std::size_t kLeftStickY = 1;

bool Pressed(std::span<const bool> buttons, std::size_t index) { return index < buttons.size() && buttons[index]; }

// SDL's axis range, so the dead zone means the same on both.
int StickPosition(std::span<const double> axes, std::size_t index) {
  if (index >= axes.size() || !std::isfinite(axes[index])) return 0;
  const double position = std::clamp(axes[index], -1.0, 1.0);
  return static_cast<int>(std::lround(position < 0 ? position * 32768.0 : position * 32767.0));
}

}  // namespace

PadState PadFromStandardLayout(std::span<const bool> buttons, std::span<const double> axes) {
  PadState pad;
  pad.south = Pressed(buttons, kSouth);
  pad.west = Pressed(buttons, kWest);
  pad.back = Pressed(buttons, kBack);
  pad.dpadUp = Pressed(buttons, kDpadUp);
  pad.dpadDown = Pressed(buttons, kDpadDown);
  pad.dpadLeft = Pressed(buttons, kDpadLeft);
  pad.dpadRight = Pressed(buttons, kDpadRight);
  pad.stickX = StickPosition(axes, kLeftStickX);
  pad.stickY = StickPosition(axes, kLeftStickY);
  return pad;
}

}  // namespace platform
