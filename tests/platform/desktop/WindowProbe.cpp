// A real window for the X server test: shows a known frame, saves the same frame as a PNG, and prints
// the held keys (set-1 codes) of every frame. Exits 0 once the window is closed, 255 when it cannot open.
// With --virtual-pad it plugs in SDL's virtual game controller once the window runs and plays a fixed
// script on it (see PadScript below), so that the keys a pad holds show in the same printed table.
// Usage: window-probe CAPTION PNG [--virtual-pad]
#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/Window.h"
#include "platform/canvas/Canvas.h"
#include "platform/text/Font.h"
#include "tests/platform/desktop/VirtualPad.h"

namespace {

using platform::Canvas;
using platform::Colour;
using platform::MakeColour;

constexpr Colour kWhite = MakeColour(255, 255, 255);
constexpr Colour kBlack = MakeColour(0, 0, 0);
constexpr int kWaitMs = 3;  // every frame also waits, so that waiting is exercised with the events

void FillRect(Canvas& canvas, int x, int y, int width, int height, Colour colour) {
  for (int row = y; row < y + height; ++row) canvas.FillSpan(x, row, width, colour);
}

// Single pixels in the corners and along the edges show any offset, scaling or filtering at once.
void DrawKnownFrame(Canvas& canvas) {
  canvas.Clear(kWhite);
  FillRect(canvas, 0, 0, 1, 1, MakeColour(255, 0, 0));
  FillRect(canvas, canvas.Width() - 1, 0, 1, 1, MakeColour(0, 255, 0));
  FillRect(canvas, 0, canvas.Height() - 1, 1, 1, MakeColour(0, 0, 255));
  FillRect(canvas, canvas.Width() - 1, canvas.Height() - 1, 1, 1, MakeColour(1, 2, 3));
  for (int x = 0; x < canvas.Width(); x += 2) FillRect(canvas, x, 5, 1, 1, MakeColour(x % 256, 7, 200));
  FillRect(canvas, 30, 200, 150, 90, MakeColour(40, 90, 200));
  FillRect(canvas, 80, 240, 160, 120, MakeColour(250, 200, 10));
  FillRect(canvas, 500, 380, 140, 100, MakeColour(10, 160, 90));
  canvas.FillCircle(220, 320, 15, MakeColour(255, 0, 0));
  canvas.FillCircle(600, 60, 40, MakeColour(128, 0, 128));
  if (auto title = platform::Font::Create(64, 6)) title->Draw(canvas, 120, 100, "ムゾラキ", kBlack);
  if (auto menu = platform::Font::Create(32, 6)) {
    menu->Draw(canvas, 250, 300, "はじめる", kBlack);
    menu->Draw(canvas, 250, 350, "やめる", kBlack);
  }
  if (auto score = platform::Font::Create(30, 3)) score->Draw(canvas, 500, 30, "成績:12点", kBlack);
  if (auto small = platform::Font::Create(16, 6)) small->Draw(canvas, 610, 440, "score : 60", kBlack);
}

// From frame kPadPlugFrame on, ten frames each: A, X, Back, the D-pad up and down, the left stick left,
// right, up and down; then nothing. The test script reads the printed keys against the same table.
constexpr long kPadPlugFrame = 20;
constexpr long kPadStepFrames = 10;

struct PadStep {
  SDL_GameControllerButton button = SDL_CONTROLLER_BUTTON_INVALID;
  SDL_GameControllerAxis axis = SDL_CONTROLLER_AXIS_INVALID;
  Sint16 value = 0;
};
constexpr std::array<PadStep, 9> kPadScript = {{
    {SDL_CONTROLLER_BUTTON_A},
    {SDL_CONTROLLER_BUTTON_X},
    {SDL_CONTROLLER_BUTTON_BACK},
    {SDL_CONTROLLER_BUTTON_DPAD_UP},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_LEFTX, -32767},
    {SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_LEFTX, 32767},
    {SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_LEFTY, -32767},
    {SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_LEFTY, 32767},
}};

class VirtualPad {
 public:
  bool PlugIn() {
    device_ = AttachVirtualPad("probe pad");
    if (device_ < 0) return false;
    joystick_ = SDL_JoystickOpen(device_);
    controller_ = SDL_GameControllerOpen(device_);  // only to ask SDL how it laid the pad out
    return joystick_ != nullptr && controller_ != nullptr;
  }
  ~VirtualPad() {
    if (controller_ != nullptr) SDL_GameControllerClose(controller_);
    if (joystick_ != nullptr) SDL_JoystickClose(joystick_);
    if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
  }
  void Set(const PadStep& step, bool on) {
    if (step.button != SDL_CONTROLLER_BUTTON_INVALID) {
      const auto bind = SDL_GameControllerGetBindForButton(controller_, step.button);
      if (bind.bindType == SDL_CONTROLLER_BINDTYPE_BUTTON) {
        SDL_JoystickSetVirtualButton(joystick_, bind.value.button, on ? SDL_PRESSED : SDL_RELEASED);
      }
    } else {
      const auto bind = SDL_GameControllerGetBindForAxis(controller_, step.axis);
      if (bind.bindType == SDL_CONTROLLER_BINDTYPE_AXIS) {
        SDL_JoystickSetVirtualAxis(joystick_, bind.value.axis, on ? step.value : Sint16{0});
      }
    }
  }

 private:
  int device_ = -1;
  SDL_Joystick* joystick_ = nullptr;
  SDL_GameController* controller_ = nullptr;
};

// Plays the script frame by frame: each step is set on its first frame and released after its last.
void DrivePad(VirtualPad& pad, long frame) {
  // The first step waits a step's length, for the pad's arrival to reach the window.
  if (frame < kPadPlugFrame + kPadStepFrames || (frame - kPadPlugFrame) % kPadStepFrames != 0) return;
  const auto step = static_cast<std::size_t>((frame - kPadPlugFrame) / kPadStepFrames - 1);
  if (step >= 1 && step <= kPadScript.size()) pad.Set(kPadScript[step - 1], false);
  if (step < kPadScript.size()) pad.Set(kPadScript[step], true);
}

}  // namespace

int main(int argc, char** argv) {
  const bool withPad = argc == 4 && std::string(argv[3]) == "--virtual-pad";
  if (argc != 3 && !withPad) {
    std::fprintf(stderr, "usage: window-probe CAPTION PNG [--virtual-pad]\n");
    return 2;
  }
  std::string whyNot;
  auto window = platform::OpenWindow(argv[1], kWhite, whyNot);
  if (!window) {
    std::fprintf(stderr, "window-probe: %s\n", whyNot.c_str());
    return 255;
  }
  Canvas canvas;
  DrawKnownFrame(canvas);
  platform::ReleaseFontLibrary();
  if (!platform::SavePng(canvas, argv[2])) {
    std::fprintf(stderr, "window-probe: cannot write %s\n", argv[2]);
    return 1;
  }
  std::array<std::uint8_t, 256> keys{};
  std::unique_ptr<VirtualPad> pad;
  for (long frame = 0; window->ProcessMessages() != -1; ++frame) {
    if (withPad && frame == kPadPlugFrame) {
      pad = std::make_unique<VirtualPad>();
      if (!pad->PlugIn()) {
        std::fprintf(stderr, "window-probe: no virtual pad: %s\n", SDL_GetError());
        return 4;
      }
    }
    if (pad) DrivePad(*pad, frame);
    window->SampleKeyboard(keys);
    std::printf("frame %ld keys:", frame);
    for (std::size_t code = 0; code < keys.size(); ++code) {
      if (keys[code] != 0) std::printf(" %zu", code);
    }
    std::printf("\n");
    std::fflush(stdout);
    window->Present(canvas);
    const auto before = std::chrono::steady_clock::now();
    window->Wait(kWaitMs);
    if (std::chrono::steady_clock::now() - before < std::chrono::milliseconds(kWaitMs)) {
      std::fprintf(stderr, "window-probe: Wait returned early\n");
      return 3;
    }
  }
  return 0;
}
