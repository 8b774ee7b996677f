/*
 * Checks how AddPadKeys turns a gamepad's buttons, D-pad and stick into held keys in a KeyState.
 * One table of pad states serves three tests: on an empty key table, on one where the keyboard
 * already holds keys, and on one with every key held. Together they fix the rule that the pad adds
 * keys to the table and takes none away, which lets keyboard and pad share it.
 */
#include "platform/shared/PadKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>

#include "game/KeyState.h"
#include "tests/platform/shared/HeldCodes.h"

namespace {

using game::KeyState;
using platform::kStickDeadZone;
using platform::PadState;

// Sets the stick alone and leaves the buttons at their defaults, so a key held in such a case
// comes from the stick.
PadState Stick(int x, int y) {
  PadState pad;
  pad.stickX = x;
  pad.stickY = y;
  return pad;
}

struct Case {
  const char* name;
  PadState pad;
  std::set<int> held;
};

// Negative x is left and negative y is up. The dead zone includes its edges: at kStickDeadZone
// nothing is held, one step beyond the key is. Each axis is judged by itself, so a diagonal holds
// two keys, and opposite directions from D-pad and stick are both kept.
const Case kCases[] = {
    {"nothing", {}, {}},
    {"A", {.south = true}, {game::kKeyZ}},
    {"X", {.west = true}, {game::kKeyX}},
    {"Back", {.back = true}, {game::kKeyEscape}},
    {"D-pad up", {.dpadUp = true}, {game::kKeyUp}},
    {"D-pad down", {.dpadDown = true}, {game::kKeyDown}},
    {"D-pad left", {.dpadLeft = true}, {game::kKeyLeft}},
    {"D-pad right", {.dpadRight = true}, {game::kKeyRight}},
    {"stick full left", Stick(-32768, 0), {game::kKeyLeft}},
    {"stick just past left", Stick(-kStickDeadZone - 1, 0), {game::kKeyLeft}},
    {"stick at the dead zone's left edge", Stick(-kStickDeadZone, 0), {}},
    {"stick at the dead zone's right edge", Stick(kStickDeadZone, 0), {}},
    {"stick just past right", Stick(kStickDeadZone + 1, 0), {game::kKeyRight}},
    {"stick full right", Stick(32767, 0), {game::kKeyRight}},
    {"stick full up", Stick(0, -32768), {game::kKeyUp}},
    {"stick just past up", Stick(0, -kStickDeadZone - 1), {game::kKeyUp}},
    {"stick at the dead zone's top edge", Stick(0, -kStickDeadZone), {}},
    {"stick at the dead zone's bottom edge", Stick(0, kStickDeadZone), {}},
    {"stick just past down", Stick(0, kStickDeadZone + 1), {game::kKeyDown}},
    {"stick full down", Stick(0, 32767), {game::kKeyDown}},
    {"stick resting off centre", Stick(9000, -9000), {}},
    {"stick down and left", Stick(-30000, 30000), {game::kKeyLeft, game::kKeyDown}},
    {"stick up and right", Stick(30000, -30000), {game::kKeyUp, game::kKeyRight}},
    {"D-pad and stick the same way", {.dpadLeft = true, .stickX = -32768}, {game::kKeyLeft}},
    {"D-pad one way, stick the other", {.dpadUp = true, .stickY = 32767}, {game::kKeyUp, game::kKeyDown}},
    {"both buttons while moving",
     {.south = true, .west = true, .dpadUp = true, .stickX = 32767},
     {game::kKeyZ, game::kKeyX, game::kKeyUp, game::kKeyRight}},
    {"everything",
     {.south = true, .west = true, .back = true, .dpadUp = true, .dpadDown = true, .dpadLeft = true, .dpadRight = true},
     {game::kKeyZ, game::kKeyX, game::kKeyEscape, game::kKeyUp, game::kKeyDown, game::kKeyLeft, game::kKeyRight}},
};

TEST(AddPadKeys, HoldsTheKeysThePadStandsFor) {
  for (const Case& c : kCases) {
    KeyState keys{};
    platform::AddPadKeys(c.pad, keys);
    EXPECT_EQ(HeldCodes(keys), c.held) << c.name;
    // HeldCodes takes any nonzero entry as held, so this also pins the value to exactly 1, even
    // where D-pad and stick both press the same key.
    for (const int code : c.held) EXPECT_EQ(keys[static_cast<std::size_t>(code)], 1) << c.name << ", code " << code;
  }
}

TEST(AddPadKeys, KeepsWhatTheKeyboardHolds) {
  // Keys the pad also maps (Z, Up) and keys it never does (Space, Return).
  const std::set<int> keyboard = {game::kKeyZ, game::kKeyUp, 0x39, 0x1c};
  for (const Case& c : kCases) {
    KeyState keys{};
    for (const int code : keyboard) keys[static_cast<std::size_t>(code)] = 1;
    platform::AddPadKeys(c.pad, keys);
    std::set<int> expected = keyboard;
    // A union, so a shared key counts once: the A button adds nothing to a keyboard already
    // holding Z, while D-pad left makes four keys five.
    expected.insert(c.held.begin(), c.held.end());
    EXPECT_EQ(HeldCodes(keys), expected) << c.name;
  }
}

TEST(AddPadKeys, NeverClearsAKey) {
  for (const Case& c : kCases) {
    // Starting from all ones catches a write of 0 for a button that is up, as well as an addition
    // that would turn 1 into 2.
    KeyState keys;
    keys.fill(1);
    platform::AddPadKeys(c.pad, keys);
    EXPECT_TRUE(std::all_of(keys.begin(), keys.end(), [](std::uint8_t key) { return key == 1; })) << c.name;
  }
}

}  // namespace
