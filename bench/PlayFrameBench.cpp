// A busy play frame three ways: on our canvas, through SDL's own software renderer (the peer a plain SDL
// port would use), and a bare memcpy of one frame (the floor: no way of drawing a full frame is cheaper).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bench/CanvasPlayFrame.h"
#include "bench/PlayScene.h"
#include "bench/ScoreText.h"
#include "platform/canvas/Canvas.h"

namespace {

using bench::PlayScene;
using bench::SceneImage;

constexpr int kWidth = platform::kScreenWidth;
constexpr int kHeight = platform::kScreenHeight;
const platform::Colour kWhite = platform::MakeColour(255, 255, 255);

// The scene and the canvas are made before the loop, so only the drawing is timed.
void BM_CanvasPlayFrame(benchmark::State& state) {
  bench::CanvasScene scene;
  platform::Canvas canvas;
  if (!scene.score.RealFont()) state.SetLabel("stand-in glyphs");
  for (auto _ : state) {
    bench::DrawCanvasFrame(canvas, scene);
    // Together with ClobberMemory this makes the pixels count as used, so the compiler cannot drop
    // the drawing.
    benchmark::DoNotOptimize(canvas.Pixels().data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CanvasPlayFrame);

// One deleter for three SDL types: the overload is chosen by the pointer's type.
struct SdlDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
template <typename T>
using SdlPointer = std::unique_ptr<T, SdlDeleter>;

// Returns null when SDL cannot create the texture; the caller checks for it and reports
// SDL_GetError.
SdlPointer<SDL_Texture> MakeTexture(SDL_Renderer* renderer, int width, int height, bool blended,
                                    const std::vector<std::uint32_t>& argb) {
  SdlPointer<SDL_Texture> texture(
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height));
  if (texture == nullptr) return nullptr;
  // The pitch is in bytes, four for each ARGB pixel: a row of 112 pixels takes 448.
  SDL_UpdateTexture(texture.get(), nullptr, argb.data(), width * 4);
  // Each picture gets SDL's best path: opaque ones copy, only the sprites and the text blend.
  SDL_SetTextureBlendMode(texture.get(), blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  return texture;
}

SdlPointer<SDL_Texture> MakeTexture(SDL_Renderer* renderer, const SceneImage& image) {
  return MakeTexture(renderer, image.width, image.height, image.hasAlpha, image.argb);
}

// SDL has no text: the canvas's glyph pixels for the score line, once, as a blended texture.
SdlPointer<SDL_Texture> ScoreTexture(SDL_Renderer* renderer, bench::ScoreText& score, int& width, int& height) {
  // The size of both the scratch canvas and the texture; the caller needs it again for the
  // rectangle it copies to, since another size there would scale the text.
  width = 112;
  height = 20;
  platform::Canvas glyphs(width, height);
  glyphs.Clear(kWhite);
  score.Draw(glyphs, 0, 0);
  std::vector<std::uint32_t> argb;
  // Only a pixel of exactly 0, black, counts as ink and becomes opaque black. Everything else, the
  // white ground included, becomes fully transparent, so the background shows between the glyphs.
  for (const std::uint32_t pixel : glyphs.Pixels()) argb.push_back(pixel == 0 ? 0xff000000u : 0u);
  return MakeTexture(renderer, width, height, true, argb);
}

void BM_SdlSoftwarePlayFrame(benchmark::State& state) {
  const PlayScene scene = bench::MakePlayScene();
  bench::ScoreText score;
  // Declared before the renderer, and the renderer before the textures: locals are destroyed in
  // reverse, so each goes before what it depends on.
  const SdlPointer<SDL_Surface> target(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888));
  // A missing surface leaves the renderer null too, so the one test below covers both failures.
  const SdlPointer<SDL_Renderer> renderer(target ? SDL_CreateSoftwareRenderer(target.get()) : nullptr);
  if (renderer == nullptr) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  const auto background = MakeTexture(renderer.get(), scene.background);
  const auto bar = MakeTexture(renderer.get(), scene.bar);
  const auto sprite = MakeTexture(renderer.get(), scene.sprite);
  int textWidth = 0;
  int textHeight = 0;
  const auto text = ScoreTexture(renderer.get(), score, textWidth, textHeight);
  // Checked before timing, as a frame lacking a picture would do less work and look faster than it
  // is.
  if (!background || !bar || !sprite || !text) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  if (!score.RealFont()) state.SetLabel("stand-in glyphs");

  const SDL_Rect whole{0, 0, kWidth, kHeight};
  // SDL wants a width and a height where the scene holds two corners, hence the differences.
  const SDL_Rect barRect{scene.barX1, scene.barY1, scene.barX2 - scene.barX1, scene.barY2 - scene.barY1};
  const SDL_Rect textRect{scene.score.x, scene.score.y, textWidth, textHeight};
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer.get(), 255, 255, 255, 255);
    SDL_RenderClear(renderer.get());
    SDL_RenderCopy(renderer.get(), background.get(), nullptr, &whole);
    SDL_RenderCopy(renderer.get(), bar.get(), nullptr, &barRect);
    SDL_RenderCopy(renderer.get(), text.get(), nullptr, &textRect);
    for (const bench::Point& centre : scene.sprites) {
      // From centre to top left corner: a sprite 40 wide centred on 100 starts at 80. Odd sizes
      // round the half down, so 41 also takes off 20.
      const SDL_Rect rect{centre.x - scene.sprite.width / 2, centre.y - scene.sprite.height / 2, scene.sprite.width,
                          scene.sprite.height};
      SDL_RenderCopy(renderer.get(), sprite.get(), nullptr, &rect);
    }
    // SDL may queue the draw calls; flushing carries them out inside the timed iteration, before
    // the pixels are taken as finished.
    SDL_RenderFlush(renderer.get());
    benchmark::DoNotOptimize(target->pixels);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SdlSoftwarePlayFrame);

// Copies as many 32-bit pixels as a screen holds, with both buffers allocated and filled before
// timing.
void BM_MemcpyFrame(benchmark::State& state) {
  const std::vector<std::uint32_t> source(static_cast<std::size_t>(kWidth) * kHeight, 0x00808080u);
  std::vector<std::uint32_t> destination(source.size());
  for (auto _ : state) {
    std::memcpy(destination.data(), source.data(), source.size() * sizeof(std::uint32_t));
    benchmark::DoNotOptimize(destination.data());
    benchmark::ClobberMemory();
  }
  // Bytes per iteration times iterations, from which the library reports a throughput beside the
  // time.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(source.size() * sizeof(std::uint32_t)));
}
BENCHMARK(BM_MemcpyFrame);

}  // namespace

// Supplies main, which runs the benchmarks registered by the BENCHMARK lines.
BENCHMARK_MAIN();
