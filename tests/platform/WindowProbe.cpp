// A real window for the X server test: shows a known frame, saves the same frame as a PNG, and prints
// the held keys (set-1 codes) of every frame. Exits 0 once the window is closed, 255 when it cannot open.
// Usage: window-probe CAPTION PNG
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/Canvas.h"
#include "platform/Font.h"
#include "platform/Window.h"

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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: window-probe CAPTION PNG\n");
    return 2;
  }
  std::string whyNot;
  auto window = platform::Window::Open(argv[1], kWhite, whyNot);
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
  for (long frame = 0; window->ProcessMessages() != -1; ++frame) {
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
