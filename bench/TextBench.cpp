// What text costs a frame, and what a font costs to make: run text-bench from the build directory.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/canvas/Canvas.h"
#include "platform/text/Font.h"

namespace {

using platform::Canvas;
using platform::Font;

constexpr platform::Colour kBlack = platform::MakeColour(0, 0, 0);

// The steady state: every glyph already rendered once.
void DrawText(benchmark::State& state, int size, int thickness, const char* text) {
  auto font = Font::Create(size, thickness);
  if (!font) {
    state.SkipWithError("no Japanese face");
    return;
  }
  Canvas canvas;
  font->Draw(canvas, 0, 0, text, kBlack);
  for (auto _ : state) {
    font->Draw(canvas, 120, 100, text, kBlack);
    benchmark::DoNotOptimize(canvas.Pixels().data());
  }
}
BENCHMARK_CAPTURE(DrawText, score, 30, 3, "成績:12点");
BENCHMARK_CAPTURE(DrawText, title, 64, 6, "ムゾラキ");
BENCHMARK_CAPTURE(DrawText, menu, 32, 6, "はじめる");

// A new size of the default font mid-game: the face is known, the glyphs are not.
void CreateAndFirstDraw(benchmark::State& state) {
  Canvas canvas;
  for (auto _ : state) {
    auto font = Font::Create(32, 6);
    if (font) font->Draw(canvas, 250, 300, "はじめる", kBlack);
    benchmark::DoNotOptimize(canvas.Pixels().data());
  }
}
BENCHMARK(CreateAndFirstDraw)->Unit(benchmark::kMicrosecond);

// The first font of a run: fontconfig loads its configuration and finds the face.
void FirstFontOfARun(benchmark::State& state) {
  for (auto _ : state) {
    platform::ReleaseFontLibrary();
    auto font = Font::Create(16, 6);
    benchmark::DoNotOptimize(font.get());
  }
  platform::ReleaseFontLibrary();
}
BENCHMARK(FirstFontOfARun)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
