// Gamepads on SDL's virtual game controller: no hardware, no display. The pad is driven through the
// bindings SDL reports for it, so the tests hold whatever joystick layout SDL gives a virtual pad.
#include "platform/desktop/Gamepads.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/KeyState.h"
#include "platform/shared/PadKeys.h"
#include "tests/platform/desktop/VirtualPad.h"
#include "tests/platform/shared/HeldCodes.h"

namespace {

using game::KeyState;

struct JoystickCloser {
  void operator()(SDL_Joystick* joystick) const { SDL_JoystickClose(joystick); }
};
struct ControllerCloser {
  void operator()(SDL_GameController* controller) const { SDL_GameControllerClose(controller); }
};

// The device index SDL gives a pad now: it changes as pads before it are pulled out; the id never does.
int DeviceIndexOf(SDL_JoystickID id) {
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    if (SDL_JoystickGetDeviceInstanceID(index) == id) return index;
  }
  return -1;
}

class GamepadsOnVirtualPad : public ::testing::Test {
 protected:
  // One virtual pad, and the test's own handles to drive it.
  struct Pad {
    SDL_JoystickID id = -1;
    std::unique_ptr<SDL_Joystick, JoystickCloser> joystick;
    std::unique_ptr<SDL_GameController, ControllerCloser> controller;
  };

  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    gamepads_ = std::make_unique<platform::Gamepads>();
    ASSERT_TRUE(gamepads_->Available());
    Pump();
    // A real pad plugged into this machine opens too; the counts below are over it.
    realPads_ = gamepads_->OpenCount();
  }

  void TearDown() override {
    for (Pad& pad : pads_) {
      pad.joystick.reset();
      pad.controller.reset();
      if (pad.id >= 0) SDL_JoystickDetachVirtual(DeviceIndexOf(pad.id));
    }
    pads_.clear();
    gamepads_.reset();
    SDL_Quit();
  }

  // Plugs in a pad with every button and axis SDL's controller layout has, after Gamepads started; it
  // joins the end of pads_.
  void PlugIn() {
    const int deviceIndex = AttachVirtualPad("test pad");
    ASSERT_GE(deviceIndex, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(deviceIndex));
    Pad& pad = pads_.emplace_back();
    pad.id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    pad.joystick.reset(SDL_JoystickOpen(deviceIndex));
    pad.controller.reset(SDL_GameControllerOpen(deviceIndex));
    ASSERT_NE(pad.joystick, nullptr) << SDL_GetError();
    ASSERT_NE(pad.controller, nullptr) << SDL_GetError();
    Pump();
  }

  void Unplug(std::size_t which = 0) {
    Pad& pad = pads_.at(which);
    pad.joystick.reset();
    pad.controller.reset();
    ASSERT_EQ(SDL_JoystickDetachVirtual(DeviceIndexOf(pad.id)), 0) << SDL_GetError();
    pad.id = -1;
    Pump();
  }

  // As the window's loop does: SDL takes in the pad's state, the events go to Handle.
  void Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) gamepads_->Handle(event);
  }

  void Press(SDL_GameControllerButton button, bool down, std::size_t which = 0) {
    const Pad& pad = pads_.at(which);
    const SDL_GameControllerButtonBind bind = SDL_GameControllerGetBindForButton(pad.controller.get(), button);
    switch (bind.bindType) {
      case SDL_CONTROLLER_BINDTYPE_BUTTON:
        ASSERT_EQ(SDL_JoystickSetVirtualButton(pad.joystick.get(), bind.value.button, down ? 1 : 0), 0);
        break;
      case SDL_CONTROLLER_BINDTYPE_HAT: {
        const auto mask = static_cast<Uint8>(down ? bind.value.hat.hat_mask : SDL_HAT_CENTERED);
        ASSERT_EQ(SDL_JoystickSetVirtualHat(pad.joystick.get(), bind.value.hat.hat, mask), 0);
        break;
      }
      case SDL_CONTROLLER_BINDTYPE_AXIS:
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad.joystick.get(), bind.value.axis, down ? SDL_JOYSTICK_AXIS_MAX : 0), 0);
        break;
      case SDL_CONTROLLER_BINDTYPE_NONE:
        FAIL() << SDL_GameControllerGetStringForButton(button) << " is not bound on the virtual pad";
    }
    Pump();
  }

  void Tilt(SDL_GameControllerAxis axis, Sint16 value) {
    const Pad& pad = pads_.at(0);
    const SDL_GameControllerButtonBind bind = SDL_GameControllerGetBindForAxis(pad.controller.get(), axis);
    ASSERT_EQ(bind.bindType, SDL_CONTROLLER_BINDTYPE_AXIS) << SDL_GameControllerGetStringForAxis(axis);
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad.joystick.get(), bind.value.axis, value), 0);
    Pump();
  }

  std::set<int> Held() const {
    KeyState keys{};
    gamepads_->AddHeldKeys(keys);
    return HeldCodes(keys);
  }

  std::unique_ptr<platform::Gamepads> gamepads_;
  std::size_t realPads_ = 0;
  std::vector<Pad> pads_;
};

TEST_F(GamepadsOnVirtualPad, OpensAPadPluggedInAfterStartAndClosesItWhenPulledOut) {
  ASSERT_NO_FATAL_FAILURE(PlugIn());
  EXPECT_EQ(gamepads_->OpenCount(), realPads_ + 1);
  ASSERT_NO_FATAL_FAILURE(Unplug());
  EXPECT_EQ(gamepads_->OpenCount(), realPads_);
}

TEST_F(GamepadsOnVirtualPad, APadAnnouncedAgainIsOpenedOnce) {
  ASSERT_NO_FATAL_FAILURE(PlugIn());
  SDL_Event added{};
  added.cdevice.type = SDL_CONTROLLERDEVICEADDED;
  added.cdevice.which = DeviceIndexOf(pads_[0].id);
  gamepads_->Handle(added);
  EXPECT_EQ(gamepads_->OpenCount(), realPads_ + 1);
}

TEST_F(GamepadsOnVirtualPad, EachButtonHoldsItsKeyUntilReleased) {
  struct Case {
    SDL_GameControllerButton button;
    std::set<int> held;
  };
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_A, {game::kKeyZ}},
      {SDL_CONTROLLER_BUTTON_X, {game::kKeyX}},
      {SDL_CONTROLLER_BUTTON_BACK, {game::kKeyEscape}},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, {game::kKeyUp}},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {game::kKeyDown}},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {game::kKeyLeft}},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {game::kKeyRight}},
      // The rest play no part.
      {SDL_CONTROLLER_BUTTON_B, {}},
      {SDL_CONTROLLER_BUTTON_Y, {}},
      {SDL_CONTROLLER_BUTTON_START, {}},
      {SDL_CONTROLLER_BUTTON_GUIDE, {}},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {}},
  };
  ASSERT_NO_FATAL_FAILURE(PlugIn());
  for (const Case& c : cases) {
    const char* name = SDL_GameControllerGetStringForButton(c.button);
    ASSERT_NO_FATAL_FAILURE(Press(c.button, true)) << name;
    EXPECT_EQ(Held(), c.held) << name << " pressed";
    ASSERT_NO_FATAL_FAILURE(Press(c.button, false)) << name;
    EXPECT_EQ(Held(), std::set<int>{}) << name << " released";
  }
}

TEST_F(GamepadsOnVirtualPad, TheLeftStickHoldsAnArrowOnlyPastTheDeadZone) {
  struct Case {
    SDL_GameControllerAxis axis;
    Sint16 value;
    std::set<int> held;
  };
  const auto past = static_cast<Sint16>(platform::kStickDeadZone + 1);
  const auto edge = static_cast<Sint16>(platform::kStickDeadZone);
  const Case cases[] = {
      {SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MIN, {game::kKeyLeft}},
      {SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(-past), {game::kKeyLeft}},
      {SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(-edge), {}},
      {SDL_CONTROLLER_AXIS_LEFTX, edge, {}},
      {SDL_CONTROLLER_AXIS_LEFTX, past, {game::kKeyRight}},
      {SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MAX, {game::kKeyRight}},
      {SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN, {game::kKeyUp}},
      {SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(-edge), {}},
      {SDL_CONTROLLER_AXIS_LEFTY, edge, {}},
      {SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MAX, {game::kKeyDown}},
      // The right stick plays no part.
      {SDL_CONTROLLER_AXIS_RIGHTX, SDL_JOYSTICK_AXIS_MAX, {}},
      {SDL_CONTROLLER_AXIS_RIGHTY, SDL_JOYSTICK_AXIS_MIN, {}},
  };
  ASSERT_NO_FATAL_FAILURE(PlugIn());
  for (const Case& c : cases) {
    const char* name = SDL_GameControllerGetStringForAxis(c.axis);
    ASSERT_NO_FATAL_FAILURE(Tilt(c.axis, c.value)) << name;
    EXPECT_EQ(Held(), c.held) << name << " at " << c.value;
    ASSERT_NO_FATAL_FAILURE(Tilt(c.axis, 0)) << name;
    EXPECT_EQ(Held(), std::set<int>{}) << name << " back at the centre";
  }
}

TEST_F(GamepadsOnVirtualPad, PullingOutAHeldPadLeavesNothingHeld) {
  ASSERT_NO_FATAL_FAILURE(PlugIn());
  ASSERT_NO_FATAL_FAILURE(Press(SDL_CONTROLLER_BUTTON_A, true));
  ASSERT_NO_FATAL_FAILURE(Press(SDL_CONTROLLER_BUTTON_DPAD_UP, true));
  ASSERT_NO_FATAL_FAILURE(Tilt(SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MIN));
  ASSERT_EQ(Held(), (std::set<int>{game::kKeyZ, game::kKeyUp, game::kKeyLeft}));
  ASSERT_NO_FATAL_FAILURE(Unplug());
  EXPECT_EQ(gamepads_->OpenCount(), realPads_);
  EXPECT_EQ(Held(), std::set<int>{});
}

TEST_F(GamepadsOnVirtualPad, KeysHeldOnTheKeyboardStayHeld) {
  ASSERT_NO_FATAL_FAILURE(PlugIn());
  ASSERT_NO_FATAL_FAILURE(Press(SDL_CONTROLLER_BUTTON_X, true));
  KeyState keys{};
  keys[game::kKeyZ] = 1;
  keys[game::kKeyUp] = 1;
  gamepads_->AddHeldKeys(keys);
  EXPECT_EQ(HeldCodes(keys), (std::set<int>{game::kKeyZ, game::kKeyUp, game::kKeyX}));
}

// Both play the one player: a key is held while either pad holds it.
TEST_F(GamepadsOnVirtualPad, TwoPadsAtOnceEachHoldTheirKeys) {
  ASSERT_NO_FATAL_FAILURE(PlugIn());
  ASSERT_NO_FATAL_FAILURE(PlugIn());
  EXPECT_EQ(gamepads_->OpenCount(), realPads_ + 2);
  ASSERT_NO_FATAL_FAILURE(Press(SDL_CONTROLLER_BUTTON_A, true, 0));
  ASSERT_NO_FATAL_FAILURE(Press(SDL_CONTROLLER_BUTTON_DPAD_UP, true, 1));
  EXPECT_EQ(Held(), (std::set<int>{game::kKeyZ, game::kKeyUp}));
  ASSERT_NO_FATAL_FAILURE(Press(SDL_CONTROLLER_BUTTON_A, true, 1));
  ASSERT_NO_FATAL_FAILURE(Press(SDL_CONTROLLER_BUTTON_A, false, 0));
  EXPECT_EQ(Held(), (std::set<int>{game::kKeyZ, game::kKeyUp})) << "the second pad still holds Z";
  ASSERT_NO_FATAL_FAILURE(Unplug(0));
  EXPECT_EQ(gamepads_->OpenCount(), realPads_ + 1);
  EXPECT_EQ(Held(), (std::set<int>{game::kKeyZ, game::kKeyUp}));
  ASSERT_NO_FATAL_FAILURE(Unplug(1));
  EXPECT_EQ(Held(), std::set<int>{});
}

// SDL announces a new pad by its device index and a pulled one by its instance id. Once a pad before it
// has gone, a pad's index can be another pad's id: each must still open, play and close as itself.
TEST_F(GamepadsOnVirtualPad, APadWhoseDeviceIndexIsAnotherPadsIdOpensAndClosesAsItself) {
  ASSERT_NO_FATAL_FAILURE(PlugIn());
  ASSERT_NO_FATAL_FAILURE(PlugIn());
  ASSERT_NO_FATAL_FAILURE(Unplug(0));
  // Ids only grow, also over earlier tests in this process; indices stay small. Plug in until they meet.
  std::optional<std::size_t> other;
  while (!other && pads_.size() < 64) {
    ASSERT_NO_FATAL_FAILURE(PlugIn());
    const int index = DeviceIndexOf(pads_.back().id);
    ASSERT_NE(index, pads_.back().id);
    for (std::size_t k = 1; k + 1 < pads_.size(); ++k) {
      if (pads_[k].id == index) other = k;
    }
  }
  ASSERT_TRUE(other.has_value()) << "no pad's index became another's id";
  const std::size_t late = pads_.size() - 1;
  const std::size_t plugged = pads_.size() - 1;  // the first is out
  EXPECT_EQ(gamepads_->OpenCount(), realPads_ + plugged);
  ASSERT_NO_FATAL_FAILURE(Press(SDL_CONTROLLER_BUTTON_X, true, late));
  EXPECT_EQ(Held(), std::set<int>{game::kKeyX});

  ASSERT_NO_FATAL_FAILURE(Unplug(*other));  // by an id that is the late pad's index
  EXPECT_EQ(gamepads_->OpenCount(), realPads_ + plugged - 1);
  EXPECT_EQ(Held(), std::set<int>{game::kKeyX}) << "the late pad closed in the other's place";
  ASSERT_NO_FATAL_FAILURE(Unplug(late));
  EXPECT_EQ(gamepads_->OpenCount(), realPads_ + plugged - 2);
  EXPECT_EQ(Held(), std::set<int>{});
}

// Nintendo pads carry A on the east button and B on the south one. SDL's own pad mappings come in two
// versions for them, one by label and one by place, and SDL keeps the one its button-label hint picks
// when the game-controller part first starts. Gamepads starts it, and must pick the one by place.
TEST(GamepadsOnNintendoPads, MapButtonsByPlace) {
  ASSERT_EQ(unsetenv("SDL_GAMECONTROLLER_USE_BUTTON_LABELS"), 0);
  auto gamepads = std::make_unique<platform::Gamepads>();
  ASSERT_TRUE(gamepads->Available()) << SDL_GetError();
  int byPlace = 0;
  std::vector<std::string> byLabel;
  for (int i = 0; i < SDL_GameControllerNumMappings(); ++i) {
    const std::unique_ptr<char, decltype(&SDL_free)> mapping(SDL_GameControllerMappingForIndex(i), &SDL_free);
    const std::string text = mapping ? mapping.get() : "";
    if (text.find("hint:!SDL_GAMECONTROLLER_USE_BUTTON_LABELS") != std::string::npos) ++byPlace;
    if (text.find("hint:SDL_GAMECONTROLLER_USE_BUTTON_LABELS") != std::string::npos) byLabel.push_back(text);
  }
  EXPECT_GT(byPlace, 0) << "SDL knows no Nintendo pad by place";
  EXPECT_TRUE(byLabel.empty()) << byLabel.size() << " mappings by label, the first: " << byLabel.front();
  gamepads.reset();
  SDL_Quit();
}

}  // namespace
