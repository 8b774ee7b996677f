// SDL's game-controller API, told to name buttons by place whatever the pad's make, over PadKeys.
#include "platform/desktop/Gamepads.h"

#include <SDL.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/shared/PadKeys.h"

namespace platform {

namespace {

struct ControllerCloser {
  void operator()(SDL_GameController* controller) const { SDL_GameControllerClose(controller); }
};
using Controller = std::unique_ptr<SDL_GameController, ControllerCloser>;

auto HasInstanceId(SDL_JoystickID id) {
  return [id](const Controller& controller) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller.get())) == id;
  };
}

PadState Sample(SDL_GameController* controller) {
  const auto button = [controller](SDL_GameControllerButton which) {
    return SDL_GameControllerGetButton(controller, which) != 0;
  };
  PadState pad;
  pad.south = button(SDL_CONTROLLER_BUTTON_A);
  pad.west = button(SDL_CONTROLLER_BUTTON_X);
  pad.back = button(SDL_CONTROLLER_BUTTON_BACK);
  pad.dpadUp = button(SDL_CONTROLLER_BUTTON_DPAD_UP);
  pad.dpadDown = button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  pad.dpadLeft = button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  pad.dpadRight = button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  pad.stickX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
  pad.stickY = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY);
  return pad;
}

}  // namespace

struct Gamepads::Pads {
  bool started = false;
  std::vector<Controller> open;
};

Gamepads::Gamepads() : pads_(std::make_unique<Pads>()) {
  // SDL names a Nintendo pad's buttons by their labels unless told otherwise, so its A would be the east
  // button. By place, the south button fires and the west one changes the operator on every pad. Read as
  // SDL loads its pad mappings, when the part starts; a player's own setting in the environment still wins.
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  pads_->started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

Gamepads::~Gamepads() {
  // The pads close before the part they belong to stops.
  pads_->open.clear();
  if (pads_->started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::Available() const { return pads_->started; }

void Gamepads::Handle(const SDL_Event& event) {
  if (!pads_->started) return;
  auto& open = pads_->open;
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    // Here `which` is a device index. SDL can announce one pad more than once; opening it again would
    // only count up SDL's reference to it, and it would be sampled twice.
    const int deviceIndex = event.cdevice.which;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (std::any_of(open.begin(), open.end(), HasInstanceId(id))) return;
    // A pad that fails to open is left out; the keyboard still plays.
    if (Controller controller{SDL_GameControllerOpen(deviceIndex)}) open.push_back(std::move(controller));
  } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
    // Here `which` is the instance id.
    std::erase_if(open, HasInstanceId(event.cdevice.which));
  }
}

void Gamepads::AddHeldKeys(std::span<std::uint8_t, 256> keys) const {
  for (const Controller& controller : pads_->open) AddPadKeys(Sample(controller.get()), keys);
}

std::size_t Gamepads::OpenCount() const { return pads_->open.size(); }

}  // namespace platform
