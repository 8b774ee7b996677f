// Whole frames compared pixel for pixel with the PNGs under tests/app/golden, made with FreeType 2.12.
// After an intended change to a screen or a picture, regenerate them with tools/update-golden.
// FreeType 2.13.3 rewrote its one-bit rasteriser: from the same hinted outlines it sets some spans a pixel
// wider or narrower. With another FreeType, a pixel may differ only inside a glyph's box (and its pixel of
// margin), only where either frame has that glyph's colour, and at most a few per glyph; every other pixel
// must be the golden one.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Game.h"
#include "platform/Platform.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Image.h"
#include "platform/text/GlyphBox.h"
#include "tests/app/OffscreenDriver.h"

namespace {

struct DrawnGlyph {
  platform::GlyphBox box;
  platform::Colour colour;
};

// The FreeType the goldens were made with draws them exactly.
bool ReferenceFreeType() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return false;
  FT_Int major = 0, minor = 0, patch = 0;
  FT_Library_Version(library, &major, &minor, &patch);
  FT_Done_FreeType(library);
  return major == 2 && minor == 12;
}

// The rasterisers differ at the ends of a few of a glyph's spans: 2.13 and 2.14 set at most 3 pixels
// otherwise in a glyph of 30 to 64 rows.
int AllowedDifferences(const platform::GlyphBox& box) { return std::max(4, (box.bottom - box.top) / 8); }

// Renders chosen screens through the offscreen platform and compares the last presented frame with
// a stored PNG. The fixture starts the game and copies each presented canvas into lastFrame, and a
// test runs frames and then hands that copy to ExpectMatchesGolden. With TEPERINO_UPDATE_GOLDEN
// set to exactly "1" the helper writes the PNG instead of comparing, so such a run checks no
// pixels.
bool Updating() {
  const char* update = std::getenv("TEPERINO_UPDATE_GOLDEN");
  return update != nullptr && std::string(update) == "1";
}

void ExpectMatchesGolden(const platform::Canvas& actual, const std::vector<DrawnGlyph>& glyphs,
                         const std::string& name) {
  const std::string golden = std::string(TEPERINO_GOLDEN_DIR) + "/" + name + ".png";
  if (Updating()) {
    ASSERT_TRUE(ReferenceFreeType()) << "golden frames are made with FreeType 2.12 (Debian 12)";
    ASSERT_TRUE(platform::SavePng(actual, golden)) << golden;
    return;
  }
  // The frames this build draws, for the tests that check a window shows them pixel for pixel.
  if (const char* out = std::getenv("TEPERINO_FRAMES_OUT")) {
    std::filesystem::create_directories(out);
    ASSERT_TRUE(platform::SavePng(actual, std::string(out) + "/" + name + ".png")) << out;
  }
  const auto image = platform::LoadImageFile(golden);
  ASSERT_NE(image, nullptr) << "missing golden frame " << golden << " (tools/update-golden makes it)";
  platform::Canvas expected(image->width, image->height);
  expected.DrawImage(0, 0, *image, false);
  ASSERT_EQ(expected.Width(), actual.Width());
  ASSERT_EQ(expected.Height(), actual.Height());
  const bool exact = ReferenceFreeType();
  long differing = 0;
  long outsideText = 0;
  std::vector<int> perGlyph(glyphs.size(), 0);
  for (int y = 0; y < actual.Height(); ++y) {
    for (int x = 0; x < actual.Width(); ++x) {
      const platform::Colour want = expected.Pixel(x, y), have = actual.Pixel(x, y);
      if (want == have) continue;
      ++differing;
      const auto glyph = std::find_if(glyphs.begin(), glyphs.end(), [&](const DrawnGlyph& g) {
        return x >= g.box.left - 1 && x <= g.box.right && y >= g.box.top - 1 && y <= g.box.bottom &&
               (want == g.colour || have == g.colour);
      });
      if (glyph == glyphs.end()) {
        ++outsideText;
      } else {
        ++perGlyph[static_cast<std::size_t>(glyph - glyphs.begin())];
      }
    }
  }
  long overBound = 0;
  for (std::size_t i = 0; i < glyphs.size(); ++i) overBound += perGlyph[i] > AllowedDifferences(glyphs[i].box) ? 1 : 0;
  if (differing != 0 && (exact || outsideText != 0 || overBound != 0)) {
    const std::string saved = "golden-actual-" + name + ".png";
    platform::SavePng(actual, saved);
    ADD_FAILURE() << name << ": " << differing << " pixels differ (" << outsideText << " outside the text, "
                  << overBound << " glyphs past their bound" << (exact ? ", on the reference FreeType" : "")
                  << "); this run's frame is in " << saved;
  }
}

class GoldenFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    driver.onGlyph = [this](const platform::GlyphBox& box, platform::Colour colour) {
      drawing.push_back({box, colour});
    };
    driver.onPresent = [this](int, const platform::Canvas& canvas) {
      lastFrame = canvas;
      lastGlyphs = std::move(drawing);
      drawing.clear();
    };
    ASSERT_EQ(app::StartUp(world, [this] { return driver.Start(); }), 0);
  }
  void TearDown() override { app::ShutDown(world); }

  testing_support::OffscreenDriver driver;
  app::GameWorld world;
  platform::Canvas lastFrame;
  std::vector<DrawnGlyph> lastGlyphs;  // the glyphs of lastFrame
  std::vector<DrawnGlyph> drawing;     // the glyphs of the frame being drawn
};

TEST_F(GoldenFrameTest, Title) {
  ASSERT_TRUE(app::RunFrame(world));
  ExpectMatchesGolden(lastFrame, lastGlyphs, "title");
}

TEST_F(GoldenFrameTest, ScriptedPlay) {
  // The generator is seeded from the offscreen clock, so this game is the same every run.
  driver.keysForFrame = [](int frame, game::KeyState& keys) {
    keys[game::kKeyZ] = 1;
    if (frame == 0) return;  // Z alone on the title: start
    if (frame % 240 < 40) keys[game::kKeyDown] = 1;
    if (frame % 240 >= 120 && frame % 240 < 160) keys[game::kKeyUp] = 1;
    if (frame % 97 == 0) keys[game::kKeyX] = 1;
    if (frame % 50 < 10) keys[game::kKeyRight] = 1;
  };
  for (int i = 0; i <= 600; ++i) {
    ASSERT_TRUE(app::RunFrame(world));
  }
  ASSERT_EQ(world.screen, app::Screen::Play);
  ExpectMatchesGolden(lastFrame, lastGlyphs, "play");
}

TEST_F(GoldenFrameTest, ResultScreens) {
  struct Case {
    app::Screen screen;
    const char* name;
  };
  const Case cases[] = {
      {app::Screen::Pass, "pass"}, {app::Screen::Fail, "fail"}, {app::Screen::Destroyed, "destroyed"}};
  for (const Case& c : cases) {
    world.screen = c.screen;
    world.lastResult = game::OutOfHitPoints(64);
    ASSERT_TRUE(app::RunFrame(world));
    ExpectMatchesGolden(lastFrame, lastGlyphs, c.name);
  }
}

}  // namespace
