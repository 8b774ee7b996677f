// Presenting one frame: upload into the streaming texture and the whole-multiple, letterboxed copy, as the
// window does, on SDL's software renderer over a surface the size of the output: 640x480 (1x, the plain
// window) and 3840x2160 (a 4K screen in full screen, a 4x picture inside black bars). GPU renderers are
// cheaper still; this is the worst case, a desktop without acceleration.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/canvas/Canvas.h"
#include "platform/desktop/FramePresenter.h"

namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};

void BM_PresentFrame(benchmark::State& state) {
  const auto width = static_cast<int>(state.range(0));
  const auto height = static_cast<int>(state.range(1));
  const std::unique_ptr<SDL_Surface, SurfaceDeleter> output(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
  const std::unique_ptr<SDL_Renderer, RendererDeleter> renderer(output ? SDL_CreateSoftwareRenderer(output.get())
                                                                       : nullptr);
  auto presenter = renderer ? platform::FramePresenter::Create(renderer.get()) : nullptr;
  if (!presenter) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  platform::Canvas canvas;
  for (int y = 0; y < canvas.Height(); ++y)
    canvas.FillSpan(0, y, canvas.Width(), platform::MakeColour(y % 256, 90, 200));
  for (auto _ : state) {
    presenter->Present(canvas);
    benchmark::DoNotOptimize(output->pixels);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PresentFrame)->Args({640, 480})->Args({3840, 2160})->ArgNames({"output_w", "output_h"});

}  // namespace
