/*
 * Decodes the built-in PNG, packs its colour and alpha into ARGB words and hands them to SDL as
 * the window's icon.
 */
#include "platform/desktop/WindowIcon.h"

#include <SDL.h>

#include <memory>
#include <span>
#include <vector>

#include "platform/canvas/Image.h"

namespace platform {

void SetWindowIcon(SDL_Window* window) {
  const auto image = DecodeImage(std::span(kWindowIconPng, kWindowIconPngBytes));
  if (!image || !image->hasAlpha) return;
  std::vector<std::uint32_t> argb(image->pixels.size());
  for (std::size_t i = 0; i < argb.size(); ++i) argb[i] = image->pixels[i] | std::uint32_t{image->alpha[i]} << 24;
  // The surface borrows argb's memory, so argb is declared first and outlives it;
  // SDL_SetWindowIcon takes its own copy.
  const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), image->width, image->height, 32, image->width * 4,
                                         SDL_PIXELFORMAT_ARGB8888),
      SDL_FreeSurface);
  if (surface) SDL_SetWindowIcon(window, surface.get());
}

}  // namespace platform
