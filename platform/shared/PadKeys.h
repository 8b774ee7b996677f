#pragma once
// Gamepads calls AddPadKeys once a pad a sample, to hold the keys the pad stands for; knows nothing of
// SDL and cannot map the right stick, the triggers or any button but A, X and Back.
#include <cstdint>
#include <span>

namespace platform {

// The stick counts as pushed only past half its travel: worn sticks rest well off centre.
inline constexpr int kStickDeadZone = 16384;

// What one pad holds, in the game-controller layout (south is A on an Xbox pad, west is X).
struct PadState {
  bool south = false;
  bool west = false;
  bool back = false;
  bool dpadUp = false;
  bool dpadDown = false;
  bool dpadLeft = false;
  bool dpadRight = false;
  int stickX = 0;  // -32768 full left .. 32767 full right
  int stickY = 0;  // -32768 full up .. 32767 full down
};

// keys[code] = 1 for each key the pad holds (by PC set-1 code); never clears one, so what the keyboard
// holds stays held.
void AddPadKeys(const PadState& pad, std::span<std::uint8_t, 256> keys);

}  // namespace platform
