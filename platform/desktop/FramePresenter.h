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
  // Before the first frame: the whole picture in one colour. Without a texture, while the frame fills the
  // output exactly; otherwise as a canvas of that colour, so that the bars stay black.
  void PresentColour(Colour colour);
  // Shows the last frame again, as after an expose.
  void Show();
  // Uploads and draws the texture once without showing it, so that a GL renderer's first upload and first
  // copy (a shader to build, on a software GL) are paid now, in idle time, not by the first frame. Does nothing once a
  // frame has been drawn, and nothing on SDL's own software renderer, which has nothing to build.
  void Prepare();

 private:
  FramePresenter(SDL_Renderer* renderer, SDL_Texture* texture, bool software)
      : renderer_(renderer), texture_(texture), copied_(software) {}
  bool FrameFillsOutput() const;

  SDL_Renderer* renderer_;
  std::unique_ptr<SDL_Texture, TextureDeleter> texture_;
  bool copied_;             // the texture has been drawn at least once, or need not be
  bool uploaded_ = false;   // the texture holds a frame
  Colour plainColour_ = 0;  // shown until then
};

}  // namespace platform
