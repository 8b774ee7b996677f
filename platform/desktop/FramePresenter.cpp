/*
 * Copies canvas pixels into one streaming texture and draws it, scaled and centred, into the
 * renderer's back buffer. Present and Show both end in Draw; until something is uploaded, Show
 * falls back to a plain colour, which may itself travel through Present as a canvas. uploaded_
 * chooses between those paths, and copied_ makes Prepare do nothing once a draw has been
 * attempted.
 */
#include "platform/desktop/FramePresenter.h"

#include <algorithm>

#include "platform/shared/FrameFit.h"

namespace platform {

namespace {

constexpr int kBytesPerPixel = 4;

// Rounds up for positive values: CeilDiv(1024, 640) is 1663 / 640 = 2.
int CeilDiv(int value, int by) { return (value + by - 1) / by; }

}  // namespace

std::unique_ptr<FramePresenter> FramePresenter::Create(SDL_Renderer* renderer) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
  if (texture == nullptr) return nullptr;
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  SDL_RendererInfo info{};
  // A failed query counts as not software, so Prepare still does its work.
  const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  return std::unique_ptr<FramePresenter>(new FramePresenter(renderer, texture, software));
}

void FramePresenter::Present(const Canvas& canvas) {
  // Clamped to stay inside the texture. The pitch below is the canvas's full width, so a wider
  // canvas still steps row by row correctly.
  const SDL_Rect area{0, 0, std::min(canvas.Width(), kScreenWidth), std::min(canvas.Height(), kScreenHeight)};
  SDL_UpdateTexture(texture_.get(), &area, canvas.Pixels().data(), canvas.Width() * kBytesPerPixel);
  uploaded_ = true;
  Show();
}

bool FramePresenter::FrameFillsOutput() const {
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return false;
  // 1280x960 passes (2 * 480 = 960); 1280x1024 does not, since it needs bars.
  return width > 0 && width % kScreenWidth == 0 && width / kScreenWidth * kScreenHeight == height;
}

void FramePresenter::PresentColour(Colour colour) {
  plainColour_ = colour;
  if (FrameFillsOutput()) {
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                           static_cast<Uint8>(colour), SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
    return;
  }
  Canvas plain;
  plain.Clear(colour);
  // Present sets uploaded_ before calling Show, so Show goes on to Draw instead of coming back
  // here.
  Present(plain);
}

void FramePresenter::Show() {
  if (!uploaded_) {
    PresentColour(plainColour_);
    return;
  }
  Draw();
  copied_ = true;
  SDL_RenderPresent(renderer_);
}

SDL_Texture* FramePresenter::Enlarged(int multiple) {
  if (enlarged_ && enlargedMultiple_ == multiple) return enlarged_.get();
  enlarged_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                    kScreenWidth * multiple, kScreenHeight * multiple));
  // After a failure no texture is held, so the next call tries again.
  enlargedMultiple_ = enlarged_ ? multiple : 0;
  if (enlarged_) SDL_SetTextureScaleMode(enlarged_.get(), SDL_ScaleModeLinear);
  return enlarged_.get();
}

void FramePresenter::Draw() {
  int outputWidth = 0;
  int outputHeight = 0;
  if (SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) != 0) return;
  FrameFit fit = FitDesktopFrame(outputWidth, outputHeight);
  SDL_Texture* source = texture_.get();
  if (fit.kind != FitKind::Whole) {
    // Squares up to the multiple that covers the shown size; the smoothing then only ever shrinks.
    const int multiple = std::max(CeilDiv(fit.width, kScreenWidth), CeilDiv(fit.height, kScreenHeight));
    // A fit of 1024x768 gives multiple 2: a 1280x960 texture, shrunk when copied below.
    SDL_Texture* enlarged = Enlarged(multiple);
    if (enlarged != nullptr && SDL_SetRenderTarget(renderer_, enlarged) == 0) {
      SDL_RenderCopy(renderer_, texture_.get(), nullptr, nullptr);
      // Back to the window's own target, or the clear and copy below would land in the enlarged
      // texture.
      SDL_SetRenderTarget(renderer_, nullptr);
      source = enlarged;
    } else {
      // No drawing into textures: the whole multiple, squares as ever.
      fit = FitFrame(outputWidth, outputHeight, false);
    }
  }
  const SDL_Rect shown{(outputWidth - fit.width) / 2, (outputHeight - fit.height) / 2, fit.width, fit.height};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_);  // the whole output: the bars around the picture
  SDL_RenderCopy(renderer_, source, nullptr, &shown);
}

// The first upload too, of whatever the texture holds. Into the back buffer only: every present uploads
// the whole frame, then clears and draws the whole output anew.
void FramePresenter::Prepare() {
  if (copied_) return;
  copied_ = true;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_.get(), nullptr, &pixels, &pitch) == 0) SDL_UnlockTexture(texture_.get());
  Draw();
  // SDL may batch drawing commands; without a present to send them, the flush does.
  SDL_RenderFlush(renderer_);
}

}  // namespace platform
