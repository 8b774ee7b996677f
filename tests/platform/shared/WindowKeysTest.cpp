/*
 * Checks which keys the window takes for switching full screen and which it leaves to the game.
 * Two tables test the calls that keep no state: the answer to a single key event, and the mask
 * laid over a table of held keys with 256 entries. The last test replays scripted steps against a
 * FullScreenKeys object, sending events to Note and samples to Mask, so that what an earlier event
 * claimed shows in later samples. Each script starts with a new object, so nothing carries over
 * between cases.
 */
#include "platform/shared/WindowKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Two keys outside the full-screen set. The tables use them as controls: they must neither toggle
// nor be masked out, with or without Alt.
constexpr std::uint8_t kZ = 0x2c;
constexpr std::uint8_t kEscape = 0x01;

TEST(TogglesFullScreen, F11OrAltEnterGoingDown) {
  struct Case {
    const char* what;
    std::uint8_t code;
    bool alt;
    bool repeat;
    bool toggles;
  };
  // Alt matters for the two Enters only: F11 toggles with or without it. A held key sends repeats,
  // and a repeat must not toggle, or the window would flip back and forth for as long as F11 stays
  // down.
  const Case cases[] = {
      {"F11", platform::kFullScreenKey, false, false, true},
      {"F11 with Alt", platform::kFullScreenKey, true, false, true},
      {"F11 repeating", platform::kFullScreenKey, false, true, false},
      {"Alt+Enter", platform::kEnterKey, true, false, true},
      {"Alt+keypad Enter", platform::kKeypadEnterKey, true, false, true},
      {"Alt+Enter repeating", platform::kEnterKey, true, true, false},
      {"Enter alone", platform::kEnterKey, false, false, false},
      {"Alt+Z", kZ, true, false, false},
      {"Escape", kEscape, false, false, false},
      {"Alt itself", platform::kLeftAltKey, true, false, false},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::TogglesFullScreen(c.code, c.alt, c.repeat), c.toggles) << c.what;
}

TEST(MaskWindowKeys, HidesOnlyTheFullScreenKeysFromTheGame) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> held;
    std::vector<std::uint8_t> seen;
  };
  // The mask has one table and no history, so it judges Alt+Enter by what is held together. Either
  // Alt hides either Enter, while the Alt itself stays visible. In the fourth row right Alt,
  // keypad Enter and Escape go in, and right Alt and Escape come out.
  const Case cases[] = {
      {"F11 never reaches the game", {platform::kFullScreenKey, kZ}, {kZ}},
      {"Enter alone does", {platform::kEnterKey}, {platform::kEnterKey}},
      {"Enter under left Alt does not", {platform::kLeftAltKey, platform::kEnterKey}, {platform::kLeftAltKey}},
      {"keypad Enter under right Alt does not",
       {platform::kRightAltKey, platform::kKeypadEnterKey, kEscape},
       {platform::kRightAltKey, kEscape}},
      {"Alt alone stays", {platform::kLeftAltKey}, {platform::kLeftAltKey}},
  };
  for (const Case& c : cases) {
    std::array<std::uint8_t, 256> keys{};
    for (const auto code : c.held) keys[code] = 1;
    platform::MaskWindowKeys(keys);
    // The whole table is compared, so a mask that set or cleared some other key would fail as
    // well.
    std::array<std::uint8_t, 256> expected{};
    for (const auto code : c.seen) expected[code] = 1;
    EXPECT_EQ(keys, expected) << c.what;
  }
}

// Key events and samples in the order a window meets them: each sample's held keys, and what the game sees.
struct KeyStep {
  // kDown, kUp and kRepeat go to Note and use code, alt and toggles. kSample goes to Mask and uses
  // held and seen instead.
  enum Kind { kDown, kUp, kRepeat, kSample } kind;
  std::uint8_t code = 0;
  // Alt as the event itself reports it. It is handed to Note as given, so a script may start with
  // Alt+Enter and have no step that presses Alt.
  bool alt = false;
  std::vector<std::uint8_t> held{};  // a sample's table before the mask
  std::vector<std::uint8_t> seen{};  // and after it
  bool toggles = false;              // an event's answer
};

// A claim on an Enter ends with its release event or with a sample in which the key is up. The
// second case has no kUp: the empty sample at step 2 ends the claim, so step 3 hides the keypad
// Enter only because right Alt is held with it, and step 4 shows it to the game.
TEST(FullScreenKeys, AnEnterThatToggledStaysTheWindowsUntilLetGo) {
  using platform::kEnterKey;
  using platform::kKeypadEnterKey;
  using platform::kLeftAltKey;
  using platform::kRightAltKey;
  struct Case {
    const char* what;
    std::vector<KeyStep> steps;
  };
  // In the first case Alt+Enter toggles at step 1. Alt goes up at step 3, yet the game must see
  // nothing at step 4, where Enter is held alone; a mask without memory would show it. The repeat
  // at step 5 changes nothing. The release at step 7 ends the claim, so the new press at step 8 is
  // visible at step 9.
  const Case cases[] = {
      {"Alt let go before Enter",
       {{KeyStep::kDown, kLeftAltKey, true},
        {KeyStep::kDown, kEnterKey, true, {}, {}, true},
        {KeyStep::kSample, 0, false, {kLeftAltKey, kEnterKey}, {kLeftAltKey}},
        {KeyStep::kUp, kLeftAltKey},
        {KeyStep::kSample, 0, false, {kEnterKey}, {}},
        {KeyStep::kRepeat, kEnterKey},
        {KeyStep::kSample, 0, false, {kEnterKey}, {}},
        {KeyStep::kUp, kEnterKey},
        {KeyStep::kDown, kEnterKey, false},
        {KeyStep::kSample, 0, false, {kEnterKey}, {kEnterKey}}}},
      {"keypad Enter under right Alt, its release only seen in the sample",
       {{KeyStep::kDown, kKeypadEnterKey, true, {}, {}, true},
        {KeyStep::kSample, 0, false, {kKeypadEnterKey}, {}},
        {KeyStep::kSample, 0, false, {}, {}},
        {KeyStep::kSample, 0, false, {kKeypadEnterKey, kRightAltKey}, {kRightAltKey}},
        {KeyStep::kSample, 0, false, {kKeypadEnterKey}, {kKeypadEnterKey}}}},
      {"claiming one Enter leaves the other to the game",
       {{KeyStep::kDown, kEnterKey, true, {}, {}, true},
        {KeyStep::kSample, 0, false, {kEnterKey, kKeypadEnterKey}, {kKeypadEnterKey}},
        {KeyStep::kUp, kEnterKey},
        {KeyStep::kSample, 0, false, {kKeypadEnterKey}, {kKeypadEnterKey}}}},
      {"Enter alone never toggles nor is claimed",
       {{KeyStep::kDown, kEnterKey, false},
        {KeyStep::kSample, 0, false, {kEnterKey}, {kEnterKey}},
        {KeyStep::kDown, kLeftAltKey, true},
        {KeyStep::kSample, 0, false, {kEnterKey, kLeftAltKey}, {kLeftAltKey}},
        {KeyStep::kUp, kLeftAltKey},
        {KeyStep::kSample, 0, false, {kEnterKey}, {kEnterKey}}}},
      {"F11 toggles on going down only, and never shows",
       {{KeyStep::kDown, platform::kFullScreenKey, false, {}, {}, true},
        {KeyStep::kRepeat, platform::kFullScreenKey},
        {KeyStep::kUp, platform::kFullScreenKey},
        {KeyStep::kSample, 0, false, {platform::kFullScreenKey, kZ}, {kZ}}}},
  };
  for (const Case& c : cases) {
    platform::FullScreenKeys window;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const KeyStep& step = c.steps[i];
      const std::string where = std::string(c.what) + ", step " + std::to_string(i);
      if (step.kind != KeyStep::kSample) {
        // A repeating key is still down; the last argument of Note tells it from a first press.
        const bool down = step.kind != KeyStep::kUp;
        EXPECT_EQ(window.Note(step.code, down, step.alt, step.kind == KeyStep::kRepeat), step.toggles) << where;
        continue;
      }
      std::array<std::uint8_t, 256> keys{};
      for (const auto code : step.held) keys[code] = 1;
      window.Mask(keys);
      std::vector<std::uint8_t> seen;
      // Walking the table upwards gives the codes in rising order, so the expected list is sorted
      // before the two are compared.
      for (std::size_t code = 0; code < keys.size(); ++code) {
        if (keys[code] != 0) seen.push_back(static_cast<std::uint8_t>(code));
      }
      std::vector<std::uint8_t> expected = step.seen;
      std::sort(expected.begin(), expected.end());
      // Widened to int so that a failure lists plain numbers, where gtest would show the bytes as
      // characters.
      EXPECT_EQ(std::vector<int>(seen.begin(), seen.end()), std::vector<int>(expected.begin(), expected.end()))
          << where;
    }
  }
}

}  // namespace
