// teperino-bare-window: the least a window can do before its first frame, as tools/start-bench's yardstick
// for the game's own start: SDL, a 640x480 window, an accelerated renderer with vsync, one clear and one
// present, marked as the game marks its steps (TEPERINO_START_TRACE=1).
#include <SDL.h>

#include <cstdio>

#include "platform/core/StartTrace.h"

int main() {
  constexpr int kWidth = 640;
  constexpr int kHeight = 480;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "teperino-bare-window: %s\n", SDL_GetError());
    return 1;
  }
  platform::MarkStart("SDL_Init");
  SDL_Window* window =
      SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, SDL_WINDOW_SHOWN);
  SDL_Renderer* renderer = window != nullptr
                               ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                               : nullptr;
  if (renderer == nullptr) {
    std::fprintf(stderr, "teperino-bare-window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  platform::MarkStart("renderer");
  SDL_SetRenderDrawColor(renderer, 255, 255, 255, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  platform::MarkFirstFrame();
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
