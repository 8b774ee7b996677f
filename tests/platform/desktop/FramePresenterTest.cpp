// The frame as it reaches the output, on SDL's software renderer over a surface: no display needed. The
// colour shown before the first frame must look exactly as a frame of that colour would, bars included,
// also when an expose redraws it.
#include "platform/desktop/FramePresenter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/canvas/Canvas.h"

namespace {

using platform::Colour;
using platform::MakeColour;

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};

constexpr Colour kBlack = MakeColour(0, 0, 0);
constexpr Colour kWhite = MakeColour(255, 255, 255);
constexpr Colour kSky = MakeColour(40, 120, 230);

struct Output {
  std::unique_ptr<SDL_Surface, SurfaceDeleter> surface;
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer;
  std::unique_ptr<platform::FramePresenter> presenter;

  Output(int width, int height)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888)),
        renderer(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr),
        presenter(renderer ? platform::FramePresenter::Create(renderer.get()) : nullptr) {}

  // Marks the whole output, so that whatever a call leaves untouched shows.
  void Smear() { SDL_FillRect(surface.get(), nullptr, 0x00ff00ffu); }

  Colour At(int x, int y) const {
    const auto* row =
        static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0x00ffffffu;
  }
};

struct Case {
  const char* name;
  int width;
  int height;
  SDL_Rect picture;  // where the 640x480 frame lands; black around it
};

class PresentColourTest : public testing::TestWithParam<Case> {};

// Every pixel inside the picture is the colour, every pixel outside it black.
void ExpectPicture(const Output& output, const SDL_Rect& picture, Colour colour, const char* when) {
  int wrong = 0;
  for (int y = 0; y < output.surface->h; ++y) {
    for (int x = 0; x < output.surface->w; ++x) {
      const SDL_Point point{x, y};
      const Colour expected = SDL_PointInRect(&point, &picture) ? colour : kBlack;
      if (output.At(x, y) != expected) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0) << when;
}

TEST_P(PresentColourTest, ShowsTheColourAsAFrameOfItWould) {
  const Case& c = GetParam();
  Output output(c.width, c.height);
  ASSERT_TRUE(output.presenter) << SDL_GetError();

  output.Smear();
  output.presenter->PresentColour(kSky);
  ExpectPicture(output, c.picture, kSky, "first shown");

  output.Smear();
  output.presenter->Prepare();
  output.presenter->Show();  // an expose before the first frame
  ExpectPicture(output, c.picture, kSky, "shown again after an expose");

  platform::Canvas frame;
  frame.Clear(kWhite);
  output.Smear();
  output.presenter->Present(frame);
  ExpectPicture(output, c.picture, kWhite, "the first frame");
  output.Smear();
  output.presenter->Show();
  ExpectPicture(output, c.picture, kWhite, "the first frame after an expose");
}

INSTANTIATE_TEST_SUITE_P(Outputs, PresentColourTest,
                         testing::Values(Case{"OneToOne", 640, 480, {0, 0, 640, 480}},
                                         Case{"Double", 1280, 960, {0, 0, 1280, 960}},
                                         Case{"Letterboxed", 700, 500, {30, 10, 640, 480}},
                                         Case{"WideAtDouble", 1400, 960, {60, 0, 1280, 960}},
                                         Case{"LaptopFilled", 1366, 768, {171, 0, 1024, 768}},
                                         Case{"TallFilledByWidth", 900, 2000, {0, 662, 900, 675}}),
                         [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

// A filled frame is sharp-bilinear: at 1366x768 (1.6x), one-pixel stripes keep half the output pixels
// pure, and only the one or two output pixels across each edge blend. Smoothing straight from 1x leaves
// 2 pure pixels of 1024, and nearest sampling none that blend.
TEST(FramePresenterFill, OnlyTheEdgesBetweenGamePixelsBlend) {
  Output output(1366, 768);
  ASSERT_TRUE(output.presenter) << SDL_GetError();
  platform::Canvas frame;
  frame.Clear(kBlack);
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    for (int x = 0; x < platform::kScreenWidth; x += 2) frame.FillSpan(x, y, 1, kWhite);
  }
  output.presenter->Present(frame);

  constexpr int kLeft = 171;
  constexpr int kWidth = 1024;
  const int row = 384;
  int pure = 0;
  int blended = 0;
  int blendedRun = 0;
  int longestBlendedRun = 0;
  for (int x = kLeft; x < kLeft + kWidth; ++x) {
    const Colour colour = output.At(x, row);
    const bool isPure = colour == kWhite || colour == kBlack;
    pure += isPure ? 1 : 0;
    blended += isPure ? 0 : 1;
    blendedRun = isPure ? 0 : blendedRun + 1;
    longestBlendedRun = std::max(longestBlendedRun, blendedRun);
  }
  EXPECT_GT(blended, 0) << "smoothed down, not sampled";
  EXPECT_LE(longestBlendedRun, 2);
  EXPECT_GE(pure, kWidth * 2 / 5);
  EXPECT_EQ(output.At(kLeft - 1, row), kBlack);
  EXPECT_EQ(output.At(kLeft + kWidth, row), kBlack);
}

}  // namespace
