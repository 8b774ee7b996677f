#include "platform/desktop/FramePresenter.h"

#include <algorithm>

namespace platform {

namespace {

constexpr int kBytesPerPixel = 4;

}  // namespace

std::unique_ptr<FramePresenter> FramePresenter::Create(SDL_Renderer* renderer) {
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                           kScreenWidth, kScreenHeight);
  if (texture == nullptr) return nullptr;
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  // SDL works out the whole multiple and the centring from here on, whatever the output size becomes.
  if (SDL_RenderSetLogicalSize(renderer, kScreenWidth, kScreenHeight) != 0 ||
      SDL_RenderSetIntegerScale(renderer, SDL_TRUE) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  return std::unique_ptr<FramePresenter>(new FramePresenter(renderer, texture));
}

void FramePresenter::Present(const Canvas& canvas) {
  const SDL_Rect area{0, 0, std::min(canvas.Width(), kScreenWidth), std::min(canvas.Height(), kScreenHeight)};
  SDL_UpdateTexture(texture_.get(), &area, canvas.Pixels().data(), canvas.Width() * kBytesPerPixel);
  Show();
}

void FramePresenter::Show() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_);  // the whole output: the bars around the picture
  SDL_RenderCopy(renderer_, texture_.get(), nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

}  // namespace platform
