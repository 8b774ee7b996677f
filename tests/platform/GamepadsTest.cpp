// Gamepads on SDL's virtual game controller: no hardware, no display. The pad is driven through the
// bindings SDL reports for it, so the tests hold whatever joystick layout SDL gives a virtual pad.
#include "platform/window/Gamepads.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <set>

#include "game/KeyState.h"
#include "platform/window/PadKeys.h"
#include "tests/platform/HeldCodes.h"
#include "tests/platform/VirtualPad.h"

namespace {

using game::KeyState;

// Lets unique_ptr close the SDL handle. It is not called for a null pointer, so an unopened handle
// needs no check.
struct JoystickCloser {
  void operator()(SDL_Joystick* joystick) const { SDL_JoystickClose(joystick); }
};
struct ControllerCloser {
  void operator()(SDL_GameController* controller) const { SDL_GameControllerClose(controller); }
};

// Runs Gamepads against a virtual pad through real SDL events. PlugIn attaches the pad, Press and
// Tilt set its raw state, Pump hands the resulting events to Gamepads, and Held reads back the key
// codes.
class GamepadsOnVirtualPad : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL's controller support must be up before Gamepads is built, and it stays up until TearDown
    // has destroyed it.
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    gamepads_ = std::make_unique<platform::Gamepads>();
    ASSERT_TRUE(gamepads_->Available());
    // Takes in the events for pads that were already connected, so that the count read next
    // includes them.
    Pump();
    // A real pad plugged into this machine opens too; the counts below are over it.
    realPads_ = gamepads_->OpenCount();
  }

  // GoogleTest runs this even after a fatal failure in SetUp or a test, so it copes with a
  // half-built fixture. The handles are closed before the pad is detached, and everything that
  // holds SDL objects goes before SDL_Quit.
  void TearDown() override {
    joystick_.reset();
    controller_.reset();
    if (deviceIndex_ >= 0) SDL_JoystickDetachVirtual(deviceIndex_);
    gamepads_.reset();
    SDL_Quit();
  }

  // Plugs in a pad with every button and axis SDL's controller layout has, after Gamepads started.
  void PlugIn() {
    deviceIndex_ = AttachVirtualPad("test pad");
    ASSERT_GE(deviceIndex_, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(deviceIndex_));
    // The test opens the pad for itself, apart from Gamepads: the joystick handle is for setting
    // raw state, the controller handle for looking up bindings.
    joystick_.reset(SDL_JoystickOpen(deviceIndex_));
    controller_.reset(SDL_GameControllerOpen(deviceIndex_));
    ASSERT_NE(joystick_, nullptr) << SDL_GetError();
    ASSERT_NE(controller_, nullptr) << SDL_GetError();
    Pump();
  }

  void Unplug() {
    joystick_.reset();
    controller_.reset();
    ASSERT_EQ(SDL_JoystickDetachVirtual(deviceIndex_), 0) << SDL_GetError();
    // Marks the pad as gone, so that TearDown does not detach the same index a second time.
    deviceIndex_ = -1;
    Pump();
  }

  // As the window's loop does: SDL takes in the pad's state, the events go to Handle.
  void Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) gamepads_->Handle(event);
  }

  // Looks up which raw input stands for the button and sets that one. An ASSERT in a helper leaves
  // only the helper, so tests wrap these calls in ASSERT_NO_FATAL_FAILURE to stop as well.
  void Press(SDL_GameControllerButton button, bool down) {
    const SDL_GameControllerButtonBind bind = SDL_GameControllerGetBindForButton(controller_.get(), button);
    switch (bind.bindType) {
      case SDL_CONTROLLER_BINDTYPE_BUTTON:
        ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick_.get(), bind.value.button, down ? 1 : 0), 0);
        break;
      case SDL_CONTROLLER_BINDTYPE_HAT: {
        // Sets the whole hat to this one direction, so pressing a second direction on the same hat
        // would replace the first.
        const auto mask = static_cast<Uint8>(down ? bind.value.hat.hat_mask : SDL_HAT_CENTERED);
        ASSERT_EQ(SDL_JoystickSetVirtualHat(joystick_.get(), bind.value.hat.hat, mask), 0);
        break;
      }
      case SDL_CONTROLLER_BINDTYPE_AXIS:
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick_.get(), bind.value.axis, down ? SDL_JOYSTICK_AXIS_MAX : 0), 0);
        break;
      case SDL_CONTROLLER_BINDTYPE_NONE:
        // Without this an unbound button would send nothing, and the rows that expect no key would
        // pass without testing anything.
        FAIL() << SDL_GameControllerGetStringForButton(button) << " is not bound on the virtual pad";
    }
    Pump();
  }

  void Tilt(SDL_GameControllerAxis axis, Sint16 value) {
    const SDL_GameControllerButtonBind bind = SDL_GameControllerGetBindForAxis(controller_.get(), axis);
    ASSERT_EQ(bind.bindType, SDL_CONTROLLER_BINDTYPE_AXIS) << SDL_GameControllerGetStringForAxis(axis);
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick_.get(), bind.value.axis, value), 0);
    Pump();
  }

  // Starts from an empty key state, so the result holds only what the pads add.
  std::set<int> Held() const {
    KeyState keys{};
    gamepads_->AddHeldKeys(keys);
    return HeldCodes(keys);
  }

  std::unique_ptr<platform::Gamepads> gamepads_;
  std::size_t realPads_ = 0;
  // -1 means that no virtual pad is attached.
  int deviceIndex_ = -1;
  std::unique_ptr<SDL_Joystick, JoystickCloser> joystick_;
  std::unique_ptr<SDL_GameController, ControllerCloser> controller_;
};

TEST_F(GamepadsOnVirtualPad, OpensAPadPluggedInAfterStartAndClosesItWhenPulledOut) {
  ASSERT_NO_FATAL_FAILURE(PlugIn());
  EXPECT_EQ(gamepads_->OpenCount(), realPads_ + 1);
  ASSERT_NO_FATAL_FAILURE(Unplug());
  EXPECT_EQ(gamepads_->OpenCount(), realPads_);
}

// The virtual pad is already open when a second, hand-made announcement for it arrives. Opening it
// again would raise the count to two above the real pads.
TEST_F(GamepadsOnVirtualPad, APadAnnouncedAgainIsOpenedOnce) {
  ASSERT_NO_FATAL_FAILURE(PlugIn());
  SDL_Event added{};
  added.cdevice.type = SDL_CONTROLLERDEVICEADDED;
  // For an added event SDL puts the device index here, not the instance id that a removed event
  // carries.
  added.cdevice.which = deviceIndex_;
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
    // Releasing before the next row keeps the rows independent and shows that a key does not
    // stick.
    ASSERT_NO_FATAL_FAILURE(Press(c.button, false)) << name;
    EXPECT_EQ(Held(), std::set<int>{}) << name << " released";
  }
}

// The dead zone includes its edge: a value of exactly kStickDeadZone in either direction holds
// nothing, and one step further holds the arrow. On the vertical axis SDL's negative end is up.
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
    // Centres the axis again, since the next row may use the other one and a leftover tilt would
    // add a second arrow.
    ASSERT_NO_FATAL_FAILURE(Tilt(c.axis, 0)) << name;
    EXPECT_EQ(Held(), std::set<int>{}) << name << " back at the centre";
  }
}

// Holds a face button, the pad's cross and the stick at once, then detaches the pad without
// releasing any of them. The keys must go with the pad, or the player would keep moving and
// firing.
TEST_F(GamepadsOnVirtualPad, PullingOutAHeldPadLeavesNothingHeld) {
  ASSERT_NO_FATAL_FAILURE(PlugIn());
  ASSERT_NO_FATAL_FAILURE(Press(SDL_CONTROLLER_BUTTON_A, true));
  ASSERT_NO_FATAL_FAILURE(Press(SDL_CONTROLLER_BUTTON_DPAD_UP, true));
  ASSERT_NO_FATAL_FAILURE(Tilt(SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MIN));
  // Confirms that all three are held first; otherwise the empty set at the end would prove
  // nothing.
  ASSERT_EQ(Held(), (std::set<int>{game::kKeyZ, game::kKeyUp, game::kKeyLeft}));
  ASSERT_NO_FATAL_FAILURE(Unplug());
  EXPECT_EQ(gamepads_->OpenCount(), realPads_);
  EXPECT_EQ(Held(), std::set<int>{});
}

// AddHeldKeys only adds to the state it is given. Z and Up are set beforehand as the keyboard
// would, X comes from the pad, and all three must be there afterwards. Clearing the entries of
// idle buttons would lose Z and Up.
TEST_F(GamepadsOnVirtualPad, KeysHeldOnTheKeyboardStayHeld) {
  ASSERT_NO_FATAL_FAILURE(PlugIn());
  ASSERT_NO_FATAL_FAILURE(Press(SDL_CONTROLLER_BUTTON_X, true));
  KeyState keys{};
  keys[game::kKeyZ] = 1;
  keys[game::kKeyUp] = 1;
  gamepads_->AddHeldKeys(keys);
  EXPECT_EQ(HeldCodes(keys), (std::set<int>{game::kKeyZ, game::kKeyUp, game::kKeyX}));
}

}  // namespace
