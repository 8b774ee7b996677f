// Whole runs of the entry operation, offscreen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/Game.h"
#include "platform/Canvas.h"
#include "platform/Platform.h"
#include "tests/app/OffscreenDriver.h"

namespace {

constexpr platform::Colour kWhite = platform::MakeColour(255, 255, 255);
constexpr platform::Colour kBlack = platform::MakeColour(0, 0, 0);

int RunWith(testing_support::OffscreenDriver& driver) {
  return app::RunGame([&driver] { return driver.Start(); });
}

TEST(GameRun, EscapeHeldAtStartEndsBeforeAnythingIsPresented) {
  testing_support::OffscreenDriver driver;
  driver.HoldAlways({game::kKeyEscape});
  EXPECT_EQ(RunWith(driver), 0);
  EXPECT_EQ(driver.presents, 0);
}

TEST(GameRun, APlatformThatCannotStartEndsWithMinusOne) {
  EXPECT_EQ(app::RunGame([] { return -1; }), -1);
}

TEST(GameRun, StartsPlaysAndQuitsWithEveryPictureMissing) {
  // From a directory without the pictures: texts and cursors only, and no crash.
  const auto saved = std::filesystem::current_path();
  const auto empty = std::filesystem::temp_directory_path() / ("teperino-no-pictures-" + std::to_string(getpid()));
  std::filesystem::create_directories(empty);
  std::filesystem::current_path(empty);

  testing_support::OffscreenDriver driver;
  int titleRed = 0;
  int playDark = 0;
  int playOther = 0;
  driver.keysForFrame = [](int frame, game::KeyState& keys) {
    if (frame == 1) keys[game::kKeyZ] = 1;          // start
    if (frame > 1) keys[game::kKeyRight] = 1;       // walk about
    if (frame == 40) keys[game::kKeyEscape] = 1;    // and leave
  };
  driver.onPresent = [&](int frame, const platform::Canvas& canvas) {
    for (auto pixel : canvas.Pixels()) {
      if (frame == 0 && pixel == platform::MakeColour(255, 0, 0)) ++titleRed;
      if (frame == 30 && pixel == kBlack) ++playDark;
      if (frame == 30 && pixel != kBlack && pixel != kWhite) ++playOther;
    }
  };
  const int code = RunWith(driver);
  std::filesystem::current_path(saved);
  EXPECT_EQ(std::filesystem::current_path(), saved);
  std::filesystem::remove_all(empty);

  EXPECT_EQ(code, 0);
  EXPECT_EQ(driver.presents, 40);
  EXPECT_GT(titleRed, 0) << "the cursor";
  EXPECT_GT(playDark, 0) << "the score text";
  EXPECT_EQ(playOther, 0) << "nothing but text on white";
}

TEST(GameRun, StopRestoresTheWorkingDirectory) {
  const auto saved = std::filesystem::current_path();
  testing_support::OffscreenDriver driver;
  driver.keysForFrame = [&saved](int frame, game::KeyState& keys) {
    if (frame == 2) {
      std::filesystem::current_path(std::filesystem::temp_directory_path());
      keys[game::kKeyEscape] = 1;
    }
    static_cast<void>(saved);
  };
  EXPECT_EQ(RunWith(driver), 0);
  EXPECT_EQ(std::filesystem::current_path(), saved);
}

}  // namespace
