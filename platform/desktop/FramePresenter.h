#pragma once
// How the 640x480 frame reaches the renderer's output: uploaded into one streaming texture, then drawn at
// the largest whole multiple that fits, centred, nearest-neighbour, with black around it. The window uses
// it for every present and expose; the benchmark drives it on a software renderer.
#include <SDL.h>

#include <memory>

#include "platform/canvas/Canvas.h"

namespace platform {

struct TextureDeleter {
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

class FramePresenter {
 public:
  // nullptr with SDL's reason in SDL_GetError when the texture cannot be made.
  static std::unique_ptr<FramePresenter> Create(SDL_Renderer* renderer);

  // Uploads the canvas (its top-left 640x480) and shows it.
  void Present(const Canvas& canvas);
  // Shows the last upload again, as after an expose.
  void Show();

 private:
  FramePresenter(SDL_Renderer* renderer, SDL_Texture* texture) : renderer_(renderer), texture_(texture) {}
  SDL_Renderer* renderer_;
  std::unique_ptr<SDL_Texture, TextureDeleter> texture_;
};

}  // namespace platform
