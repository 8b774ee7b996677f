#pragma once
// How the 640x480 frame reaches the renderer's output: uploaded into one streaming texture, then drawn
// centred on black at the size FitDesktopFrame gives the output. A whole multiple is drawn nearest-neighbour,
// every game pixel a square; a frame that fills the output's height (a 768-line laptop in full screen) is
// drawn sharp-bilinear: nearest-neighbour up to the next whole multiple, then smoothed down, so that only
// the edges between game pixels blend. The window uses it for every present and expose; the benchmark
// drives it on a software renderer.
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
  // Draws the frame into the back buffer where the output's fit puts it, bars cleared to black.
  void Draw();
  // The frame at the given whole multiple, for the smoothed step; nullptr where the renderer cannot draw
  // into a texture.
  SDL_Texture* Enlarged(int multiple);

  SDL_Renderer* renderer_;
  std::unique_ptr<SDL_Texture, TextureDeleter> texture_;
  std::unique_ptr<SDL_Texture, TextureDeleter> enlarged_;
  int enlargedMultiple_ = 0;
  bool copied_;             // the texture has been drawn at least once, or need not be
  bool uploaded_ = false;   // the texture holds a frame
  Colour plainColour_ = 0;  // shown until then
};

}  // namespace platform
