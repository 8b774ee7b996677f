// Whole frames compared pixel for pixel with the PNGs under tests/app/golden.
// After an intended change to a screen or a picture, regenerate them with tools/update-golden.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Game.h"
#include "platform/Platform.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Image.h"
#include "tests/app/OffscreenDriver.h"

namespace {

bool Updating() {
  const char* update = std::getenv("TEPERINO_UPDATE_GOLDEN");
  return update != nullptr && std::string(update) == "1";
}

void ExpectMatchesGolden(const platform::Canvas& actual, const std::string& name) {
  const std::string golden = std::string(TEPERINO_GOLDEN_DIR) + "/" + name + ".png";
  if (Updating()) {
    ASSERT_TRUE(platform::SavePng(actual, golden)) << golden;
    return;
  }
  const auto image = platform::LoadImageFile(golden);
  ASSERT_NE(image, nullptr) << "missing golden frame " << golden << " (tools/update-golden makes it)";
  platform::Canvas expected(image->width, image->height);
  expected.DrawImage(0, 0, *image, false);
  ASSERT_EQ(expected.Width(), actual.Width());
  ASSERT_EQ(expected.Height(), actual.Height());
  long differing = 0;
  for (int y = 0; y < actual.Height(); ++y) {
    for (int x = 0; x < actual.Width(); ++x) differing += expected.Pixel(x, y) != actual.Pixel(x, y) ? 1 : 0;
  }
  if (differing != 0) {
    const std::string saved = "golden-actual-" + name + ".png";
    platform::SavePng(actual, saved);
    ADD_FAILURE() << name << ": " << differing << " pixels differ; this run's frame is in " << saved;
  }
}

class GoldenFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    driver.onPresent = [this](int, const platform::Canvas& canvas) { lastFrame = canvas; };
    ASSERT_EQ(app::StartUp(world, [this] { return driver.Start(); }), 0);
  }
  void TearDown() override { app::ShutDown(world); }

  testing_support::OffscreenDriver driver;
  app::GameWorld world;
  platform::Canvas lastFrame;
};

TEST_F(GoldenFrameTest, Title) {
  ASSERT_TRUE(app::RunFrame(world));
  ExpectMatchesGolden(lastFrame, "title");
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
  ExpectMatchesGolden(lastFrame, "play");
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
    ExpectMatchesGolden(lastFrame, c.name);
  }
}

}  // namespace
