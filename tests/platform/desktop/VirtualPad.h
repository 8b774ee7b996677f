#pragma once
// Plugs in SDL's virtual game controller with every button and axis of SDL's controller layout, for the
// tests that drive a pad without hardware. The device index, or -1 with SDL's reason in SDL_GetError.
#include <SDL.h>

inline int AttachVirtualPad(const char* name) {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.nhats = 1;
  desc.name = name;
  return SDL_JoystickAttachVirtualEx(&desc);
}
