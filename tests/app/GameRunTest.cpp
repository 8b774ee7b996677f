// Whole runs of the entry operation, offscreen.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/Game.h"
#include "app/GameWorld.h"
#include "app/ImageSet.h"
#include "platform/Platform.h"
#include "platform/canvas/Canvas.h"
#include "platform/shared/PadKeys.h"
#include "tests/app/OffscreenDriver.h"
#include "tests/platform/core/SourceOverride.h"

namespace {

// Plays the game from start-up to exit against an OffscreenDriver and checks exit codes, presented
// frames, pixels and stderr. RunWith hands the driver's Start to RunGame, which then calls back
// into the driver for keys, time and presents; the pad test steps StartUp, RunFrame and ShutDown
// itself, because its input depends on the current screen. Key scripts receive the number of
// frames already presented, so Escape at frame 40 leaves 40 presents, numbered 0 to 39. The
// working directory and environment belong to the whole process, so tests that change them put
// them back.
constexpr platform::Colour kWhite = platform::MakeColour(255, 255, 255);
constexpr platform::Colour kBlack = platform::MakeColour(0, 0, 0);

// The lambda and the hooks installed by Start refer to the driver itself, so the driver must
// outlive the run.
int RunWith(testing_support::OffscreenDriver& driver) {
  return app::RunGame([&driver] { return driver.Start(); });
}

// Keys are sampled before the first present, so an Escape already held leaves the count at 0.
TEST(GameRun, EscapeHeldAtStartEndsBeforeAnythingIsPresented) {
  testing_support::OffscreenDriver driver;
  driver.HoldAlways({game::kKeyEscape});
  EXPECT_EQ(RunWith(driver), 0);
  EXPECT_EQ(driver.presents, 0);
}

// The start function's own failure code comes back as the exit code.
TEST(GameRun, APlatformThatCannotStartEndsWithMinusOne) {
  EXPECT_EQ(app::RunGame([] { return -1; }), -1);
}

TEST(GameRun, StartsPlaysAndQuitsWithEveryPictureMissing) {
  // From a directory without the pictures: texts and cursors only, and no crash.
  const auto saved = std::filesystem::current_path();
  // The process id keeps test processes running at the same time out of each other's directory.
  const auto empty = std::filesystem::temp_directory_path() / ("teperino-no-pictures-" + std::to_string(getpid()));
  std::filesystem::create_directories(empty);
  std::filesystem::current_path(empty);

  testing_support::OffscreenDriver driver;
  int titleRed = 0;
  int playDark = 0;
  int playOther = 0;
  driver.keysForFrame = [](int frame, game::KeyState& keys) {
    if (frame == 1) keys[game::kKeyZ] = 1;        // start
    if (frame > 1) keys[game::kKeyRight] = 1;     // walk about
    if (frame == 40) keys[game::kKeyEscape] = 1;  // and leave
  };
  driver.onPresent = [&](int frame, const platform::Canvas& canvas) {
    for (auto pixel : canvas.Pixels()) {
      // Frame 0 is the title, since Z is not pressed until one frame has been presented; frame 30
      // is well inside play.
      if (frame == 0 && pixel == platform::MakeColour(255, 0, 0)) ++titleRed;
      if (frame == 30 && pixel == kBlack) ++playDark;
      if (frame == 30 && pixel != kBlack && pixel != kWhite) ++playOther;
    }
  };
  const int code = RunWith(driver);
  // Go back before remove_all, or the process would be standing in a deleted directory, and before
  // the expectations, so that later tests start from the usual place.
  std::filesystem::current_path(saved);
  EXPECT_EQ(std::filesystem::current_path(), saved);
  std::filesystem::remove_all(empty);

  EXPECT_EQ(code, 0);
  EXPECT_EQ(driver.presents, 40);
  EXPECT_GT(titleRed, 0) << "the cursor";
  EXPECT_GT(playDark, 0) << "the score text";
  EXPECT_EQ(playOther, 0) << "nothing but text on white";
}

// Run from the build directory: a copy of its pictures with some gone, one broken and one a FIFO.
TEST(GameRun, NamesEveryPictureItCouldNotLoadOnOneLineAndStillDrawsTheTitle) {
  namespace fs = std::filesystem;
  const auto saved = fs::current_path();
  const fs::path scratch = fs::temp_directory_path() / ("teperino-some-pictures-" + std::to_string(getpid()));
  const fs::path pictures = scratch / app::kImageDirectory;
  fs::create_directories(pictures);
  // The copies come from the real set, so the pictures left untouched below must load and must not
  // be reported.
  for (const char* name : app::kImageFiles) {
    const fs::path source = saved / app::kImageDirectory / name;
    ASSERT_TRUE(fs::exists(source)) << source << ": run from the build directory";
    fs::copy_file(source, pictures / name);
  }
  fs::remove(pictures / "x.png");
  fs::remove(pictures / "bar.png");
  // mkfifo fails on a name that exists, so the copied file has to go first.
  fs::remove(pictures / "0.png");
  ASSERT_EQ(mkfifo((pictures / "0.png").c_str(), 0600), 0);  // would block an ordinary open for good
  // The file keeps its first 100 bytes: it can be opened and begins like a picture, but decoding
  // it cannot finish.
  fs::resize_file(pictures / "metsubou.jpg", 100);
  fs::current_path(scratch);

  testing_support::OffscreenDriver driver;
  driver.keysForFrame = [](int frame, game::KeyState& keys) {
    if (frame == 1) keys[game::kKeyEscape] = 1;
  };
  // Capture covers only the run, so the line count below sees nothing but what the game itself
  // wrote.
  testing::internal::CaptureStderr();
  const int code = RunWith(driver);
  const std::string said = testing::internal::GetCapturedStderr();
  fs::current_path(saved);
  fs::remove_all(scratch);

  EXPECT_EQ(code, 0);
  EXPECT_EQ(driver.presents, 1) << "the title was drawn";
  ASSERT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  for (const char* name : {"x.png", "0.png", "bar.png", "metsubou.jpg"}) {
    EXPECT_NE(said.find(name), std::string::npos) << name << " not named in: " << said;
  }
  // The leading space asks for a whole name: "1.png" alone is also the tail of "x^-1.png".
  for (const char* name : {"1.png", "x^2.png", "waku.png"}) {
    EXPECT_EQ(said.find(std::string(" ") + name), std::string::npos) << name << " loaded fine: " << said;
  }
}

// fontconfig shown Latin faces only: one line says what is missing, and the score's digits still show.
TEST(GameRun, WithoutAJapaneseFaceSaysSoAndStillDrawsTheScore) {
  // Set before the run, because fontconfig takes its configuration from the file this variable
  // names, and unset afterwards so that later tests see the machine's own fonts.
  setenv("FONTCONFIG_FILE", TEPERINO_DEJAVU_ONLY_CONF, 1);
  testing_support::OffscreenDriver driver;
  driver.keysForFrame = [](int frame, game::KeyState& keys) {
    if (frame == 1) keys[game::kKeyZ] = 1;
    if (frame == 20) keys[game::kKeyEscape] = 1;
  };
  int scoreInk = 0;
  driver.onPresent = [&scoreInk](int frame, const platform::Canvas& canvas) {
    if (frame != 10) return;
    // Rows 30 to 59 from column 500 to the right edge are where the score is looked for; pixels
    // are stored row by row, hence y * width + x.
    for (int y = 30; y < 60; ++y) {
      for (int x = 500; x < platform::kScreenWidth; ++x) {
        if (canvas.Pixels()[static_cast<std::size_t>(y * platform::kScreenWidth + x)] == kBlack) ++scoreInk;
      }
    }
  };
  testing::internal::CaptureStderr();
  const int code = RunWith(driver);
  const std::string said = testing::internal::GetCapturedStderr();
  unsetenv("FONTCONFIG_FILE");

  EXPECT_EQ(code, 0);
  EXPECT_GT(scoreInk, 0) << "the score text";
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("no Japanese font found"), std::string::npos) << said;
  EXPECT_NE(said.find("fonts-ipafont-gothic"), std::string::npos) << said;
}

// The pad's own vocabulary is enough for a whole visit: A starts and fires, the stick moves, Back quits.
TEST(GameRun, APadAloneTakesTheGameFromTitleToTheResultScreenAndOut) {
  const testing_support::RandomOverride spawnEveryFrame([] { return 0u; });  // the game soon ends
  testing_support::OffscreenDriver driver;
  app::GameWorld world;
  ASSERT_EQ(app::StartUp(world, [&driver] { return driver.Start(); }), 0);
  bool played = false;
  bool result = false;
  int frame = 0;
  for (; frame < 5000; ++frame) {
    platform::PadState pad;
    // Both flags stay set once seen. The result is noted before the pad is filled in, so Back is
    // pressed on the very first frame that begins on a result screen.
    played = played || world.screen == app::Screen::Play;
    result = result || world.screen == app::Screen::Fail || world.screen == app::Screen::Pass;
    pad.south = world.screen == app::Screen::Title || world.screen == app::Screen::Play;
    pad.stickY = world.screen == app::Screen::Play ? 32767 : 0;  // and walk down the field
    pad.back = result;
    // The pad is captured by value and the script replaced for each frame, so the keys come only
    // from what AddPadKeys makes of this frame's pad.
    driver.keysForFrame = [pad](int, game::KeyState& keys) { platform::AddPadKeys(pad, keys); };
    // RunFrame returns false when the game is over; the 5000-frame limit turns a game that never
    // quits into a failed expectation instead of a hang.
    if (!app::RunFrame(world)) break;
  }
  app::ShutDown(world);
  EXPECT_TRUE(played);
  EXPECT_TRUE(result);
  EXPECT_LT(frame, 5000) << "Back quits";
}

// The key script moves the process elsewhere in the middle of the run, so the directory can only
// match afterwards if RunGame puts it back.
TEST(GameRun, StopRestoresTheWorkingDirectory) {
  const auto saved = std::filesystem::current_path();
  testing_support::OffscreenDriver driver;
  driver.keysForFrame = [](int frame, game::KeyState& keys) {
    if (frame == 2) {
      std::filesystem::current_path(std::filesystem::temp_directory_path());
      keys[game::kKeyEscape] = 1;
    }
  };
  EXPECT_EQ(RunWith(driver), 0);
  EXPECT_EQ(std::filesystem::current_path(), saved);
}

}  // namespace
