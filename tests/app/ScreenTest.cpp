// The screens and their transitions, headless through the offscreen platform.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/Game.h"
#include "app/PlayStep.h"
#include "app/Screens.h"
#include "game/PlayUpdate.h"
#include "platform/Platform.h"
#include "platform/canvas/Canvas.h"
#include "tests/app/OffscreenDriver.h"

namespace {

using app::Screen;
using game::EnemyKind;

// Drives the game one RunFrame at a time: a test sets fields of the world, scripts keys or a
// present hook on the driver, runs a frame, then checks the world, the clock or the pixels. The
// driver's clock and present count move as frames wait and present, or when a test moves the clock
// itself. A second fixture leaves RunFrame out, draws the play screen alone and compares pixel
// copies taken before and after one field changes.
constexpr platform::Colour kWhite = platform::MakeColour(255, 255, 255);
constexpr platform::Colour kRed = platform::MakeColour(255, 0, 0);

class ScreenTest : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, while TearDown still runs. The
  // callback lets StartUp start the platform with this fixture's driver behind its hooks.
  void SetUp() override {
    ASSERT_EQ(app::StartUp(world, [this] { return driver.Start(); }), 0);
  }
  void TearDown() override { app::ShutDown(world); }

  // Puts the enemy straight into the world's list, so its place is exact and does not depend on
  // spawning.
  void AddEnemy(double x, double y, EnemyKind kind, std::int32_t value = 0) {
    game::Append(world.enemies, std::make_unique<game::Enemy>(game::Enemy{x, y, kind, value}));
  }
  void AddBullet(double x, double y, game::Weapon kind) {
    game::Append(world.bullets, std::make_unique<game::Bullet>(game::Bullet{x, y, game::kBulletSpeed, 0.0, kind}));
  }
  platform::Colour PixelAt(int x, int y) const { return platform::BackBuffer().Pixel(x, y); }

  // The platform's hooks keep a pointer to this driver. Members are destroyed in reverse order, so
  // declaring it before the world makes it outlive the world.
  testing_support::OffscreenDriver driver;
  app::GameWorld world;
};

TEST_F(ScreenTest, StartsOnTheTitleWithAFreshPlayer) {
  EXPECT_EQ(world.screen, Screen::Title);
  EXPECT_EQ(world.player.hp, 10);
  EXPECT_EQ(world.player.lastShotMs, driver.clock);
  EXPECT_TRUE(world.background == 0 || world.background == 1);
  EXPECT_NE(world.scoreFont, platform::kNoHandle);
}

TEST_F(ScreenTest, AGameEndsOnTheScreenItsResultChooses) {
  struct Case {
    std::int32_t score;
    bool destroy;
    game::PlayResult expectedResult;
    Screen expectedScreen;
  };
  const Case cases[] = {
      {59, false, game::OutOfHitPoints(59), Screen::Fail},
      {60, false, game::OutOfHitPoints(60), Screen::Pass},  // the pass mark
      {0, false, game::OutOfHitPoints(0), Screen::Fail},
      {8, true, game::kPlayDestroyed, Screen::Destroyed},
  };
  // The cases share one world and each sets only what it needs, so a later case relies on the
  // reset made by the one before: the destroyed case never sets hp, for example.
  for (const Case& c : cases) {
    SCOPED_TRACE("score " + std::to_string(c.score) + (c.destroy ? ", destroyed" : ""));
    world.screen = Screen::Play;
    world.player.score = c.score;
    // Both branches place the game one frame from its end: a bullet 2 pixels from a Log enemy, or
    // an enemy at x = 1 facing a player with a single hit point.
    if (c.destroy) {
      AddEnemy(400.0, 200.0, EnemyKind::Log);
      AddBullet(398.0, 200.0, game::Weapon::LimMinusInfinity);
    } else {
      world.player.hp = 1;
      AddEnemy(1.0, 200.0, EnemyKind::Sin);
    }
    // A bystander far from either ending. The list can be empty afterwards only if the reset
    // clears it whole, not just the enemy that ended the game.
    AddEnemy(500.0, 300.0, EnemyKind::Cos);
    // Moves time on, so a shot time left over from an earlier reset cannot pass for a fresh one.
    driver.clock += 1234;
    ASSERT_TRUE(app::RunFrame(world));
    EXPECT_EQ(world.lastResult, c.expectedResult);
    EXPECT_EQ(world.screen, c.expectedScreen);
    EXPECT_TRUE(world.enemies.empty());
    EXPECT_TRUE(world.bullets.empty());
    EXPECT_EQ(world.player.hp, 10) << "a fresh player for the next game";
    EXPECT_EQ(world.player.score, 0);
    // The reset stamps the time before the frame is presented, and presenting adds 16 ms: a stamp
    // of T is checked against (T + 16) - 16.
    EXPECT_EQ(world.player.lastShotMs, driver.clock - testing_support::OffscreenDriver::kFrameMs);
  }
}

TEST_F(ScreenTest, TheFrameThatEndsAGameIsDrawnInFullWithAnEmptyBar) {
  world.screen = Screen::Play;
  world.player.hp = 1;
  AddEnemy(1.0, 300.0, EnemyKind::Exp);
  // Looked up before the frame runs, so that a background changed by the reset could not spoil the
  // comparison.
  const int background = world.images[static_cast<std::size_t>(app::BackgroundImageIndex(world.background))];
  std::vector<std::uint32_t> shown;
  // Copies the pixels at the moment of presenting, because the back buffer is cleared and redrawn
  // below for the reference.
  driver.onPresent = [&](int, const platform::Canvas& canvas) {
    shown.assign(canvas.Pixels().begin(), canvas.Pixels().end());
  };
  ASSERT_TRUE(app::RunFrame(world));
  ASSERT_EQ(world.screen, Screen::Fail);

  platform::Clear();
  platform::DrawImage(0, 0, background, true);
  const platform::Canvas& backgroundOnly = platform::BackBuffer();
  ASSERT_EQ(shown.size(), backgroundOnly.Pixels().size());
  auto at = [&shown](int x, int y) { return shown[static_cast<std::size_t>(y * platform::kScreenWidth + x)]; };
  EXPECT_EQ(at(300, 35), backgroundOnly.Pixel(300, 35)) << "no fill inside the bar's frame";
  // x = 30 lies in the first hit point's share, 20 to 59, so a bar drawn with one point left, or
  // with the fresh player's ten, would show here.
  EXPECT_EQ(at(30, 35), backgroundOnly.Pixel(30, 35)) << "not even its first 40 pixels";
  EXPECT_EQ(at(600, 400), backgroundOnly.Pixel(600, 400)) << "the background is drawn";
  EXPECT_NE(at(200, 21), backgroundOnly.Pixel(200, 21)) << "the frame is drawn";
}

TEST_F(ScreenTest, ADestroyedFrameIsPresentedBlank) {
  world.screen = Screen::Play;
  AddEnemy(400.0, 200.0, EnemyKind::Log);
  AddBullet(398.0, 200.0, game::Weapon::LimMinusInfinity);
  // Starts false, so the test also fails if no frame is presented.
  bool allWhite = false;
  driver.onPresent = [&](int, const platform::Canvas& canvas) {
    allWhite = std::all_of(canvas.Pixels().begin(), canvas.Pixels().end(), [](auto p) { return p == kWhite; });
  };
  ASSERT_TRUE(app::RunFrame(world));
  EXPECT_TRUE(allWhite);
  EXPECT_EQ(world.screen, Screen::Destroyed);
}

TEST_F(ScreenTest, PassAndFailLeadBackToTheTitle) {
  for (Screen from : {Screen::Pass, Screen::Fail}) {
    world.screen = from;
    world.lastResult = game::OutOfHitPoints(64);
    driver.HoldAlways({game::kKeyZ});
    const std::int32_t before = driver.clock;
    ASSERT_TRUE(app::RunFrame(world));
    EXPECT_EQ(world.screen, Screen::Title);
    // 2 * 70 ms of waiting plus 16 ms for the present makes 156 ms; the check is a lower bound, so
    // longer waits pass too.
    EXPECT_GE(driver.clock - before, 140 + testing_support::OffscreenDriver::kFrameMs)
        << "two 70 ms pauses at least before the title";
  }
}

TEST_F(ScreenTest, TheSecondEntryQuitsFromTitleAndFailWithoutPresenting) {
  for (Screen from : {Screen::Title, Screen::Fail}) {
    world.screen = from;
    // Both cursors are set because each screen reads its own.
    world.titleCursor = 1;
    world.failCursor = 1;
    driver.HoldAlways({game::kKeyZ});
    const int presentsBefore = driver.presents;
    EXPECT_FALSE(app::RunFrame(world));
    EXPECT_EQ(driver.presents, presentsBefore);
  }
}

TEST_F(ScreenTest, UpOrDownTogglesTheCursorEveryFrameAndItStaysWhenReleased) {
  struct Case {
    Screen screen;
    int* cursor;
  };
  // Pointers into the fixture's world let one body check both menus.
  const Case cases[] = {{Screen::Title, &world.titleCursor}, {Screen::Fail, &world.failCursor}};
  for (const Case& c : cases) {
    world.screen = c.screen;
    *c.cursor = 0;
    driver.HoldAlways({game::kKeyUp});
    // A held key flips the cursor on each frame, not once per press: from 0, three frames give 1,
    // 0, 1.
    const int expected[] = {1, 0, 1};
    for (int want : expected) {
      ASSERT_TRUE(app::RunFrame(world));
      EXPECT_EQ(*c.cursor, want);
      // The red marker stands at y = 320 for entry 0 and y = 370 for entry 1; the next check makes
      // sure the other place is not marked as well.
      EXPECT_EQ(PixelAt(220, want == 0 ? 320 : 370), kRed);
      EXPECT_NE(PixelAt(220, want == 0 ? 370 : 320), kRed);
    }
    driver.HoldAlways({game::kKeyDown});
    ASSERT_TRUE(app::RunFrame(world));
    // The cursor was left on 1, so Down takes it back to 0 rather than stopping at the last entry.
    EXPECT_EQ(*c.cursor, 0);
    driver.keysForFrame = nullptr;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(app::RunFrame(world));
    EXPECT_EQ(*c.cursor, 0);
    EXPECT_EQ(world.screen, c.screen);
  }
}

TEST_F(ScreenTest, ZOnTheTitleStartsPlayAndTheHeldZFiresAtOnce) {
  driver.HoldAlways({game::kKeyZ});
  // The first frame only changes the screen and the second fires, so the shot's waiting time must
  // already have passed by then.
  driver.clock += 2000;
  ASSERT_TRUE(app::RunFrame(world));
  EXPECT_EQ(world.screen, Screen::Play);
  ASSERT_TRUE(app::RunFrame(world));
  EXPECT_EQ(world.bullets.size(), 1u) << "more than a second since the reset at start-up";
}

TEST_F(ScreenTest, ARetakeFindsTheTitleCursorOnTheFirstEntryAndAFreshGame) {
  world.screen = Screen::Fail;
  // One held Z serves both frames: it takes the retake, then starts play from the title.
  driver.HoldAlways({game::kKeyZ});
  ASSERT_TRUE(app::RunFrame(world));
  ASSERT_EQ(world.screen, Screen::Title);
  EXPECT_EQ(world.titleCursor, 0);
  ASSERT_TRUE(app::RunFrame(world));
  EXPECT_EQ(world.screen, Screen::Play);
  EXPECT_EQ(world.player.score, 0);
  EXPECT_EQ(world.player.hp, 10);
}

TEST_F(ScreenTest, TheDestroyedScreenStaysUntilEscape) {
  world.screen = Screen::Destroyed;
  driver.HoldAlways({game::kKeyZ, game::kKeyUp, game::kKeyX});
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(app::RunFrame(world));
  EXPECT_EQ(world.screen, Screen::Destroyed);
  // Replaces the whole key script, so the three keys held before are released.
  driver.HoldAlways({game::kKeyEscape});
  EXPECT_FALSE(app::RunFrame(world));
}

TEST_F(ScreenTest, AnUnknownScreenPresentsAnEmptyFrame) {
  world.screen = static_cast<Screen>(7);
  bool allWhite = false;
  driver.onPresent = [&](int, const platform::Canvas& canvas) {
    allWhite = std::all_of(canvas.Pixels().begin(), canvas.Pixels().end(), [](auto p) { return p == kWhite; });
  };
  ASSERT_TRUE(app::RunFrame(world));
  EXPECT_TRUE(allWhite);
}

TEST_F(ScreenTest, ClosingTheWindowEndsTheLoop) {
  // The message hook reports the close once three frames were presented, so the fourth RunFrame
  // returns false. The count comes to 3 only if start-up presents nothing.
  driver.closeAfterFrames = 3;
  int frames = 0;
  while (app::RunFrame(world)) ++frames;
  EXPECT_EQ(frames, 3);
}

// The play screen's drawing, compared against itself with one thing changed.
class PlayDrawingTest : public ScreenTest {
 protected:
  // Clears first, so nothing of an earlier drawing remains, and returns a copy that can still be
  // compared after the next call overwrites the back buffer.
  std::vector<std::uint32_t> Draw() {
    platform::Clear();
    app::DrawPlayScreen(world);
    const auto pixels = platform::BackBuffer().Pixels();
    return {pixels.begin(), pixels.end()};
  }
};

TEST_F(PlayDrawingTest, TheBarShrinksFortyPixelsAHitPointAndIsAbsentAtZero) {
  world.player.hp = 10;
  const auto full = Draw();
  world.player.hp = 0;
  const auto empty = Draw();
  world.player.hp = 5;
  const auto half = Draw();
  auto at = [](const std::vector<std::uint32_t>& p, int x, int y) {
    return p[static_cast<std::size_t>(y * platform::kScreenWidth + x)];
  };
  EXPECT_NE(at(full, 300, 35), at(empty, 300, 35)) << "the fill shows inside the frame";
  EXPECT_EQ(at(half, 300, 35), at(empty, 300, 35)) << "5 hit points end at x = 219";
  EXPECT_EQ(at(half, 200, 35), at(full, 200, 35));
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    for (int x = 0; x < platform::kScreenWidth; ++x) {
      // The full bar is 10 * 40 = 400 pixels wide, x 20 to 419, and covers rows 20 to 49.
      if (x >= 20 && x < 420 && y >= 20 && y < 50) continue;
      ASSERT_EQ(at(full, x, y), at(empty, x, y)) << "only the bar's rectangle differs: " << x << "," << y;
    }
  }
}

TEST_F(PlayDrawingTest, ALargeNegativeExponentIsWrittenBesideTheXToTheMinusOnePicture) {
  world.player.x = -500.0;  // out of the way
  game::Empty(world.enemies);
  AddEnemy(300.0, 300.0, EnemyKind::Power, -1);
  const auto plain = Draw();
  // -1 and -10 share a picture, so what differs between the drawings is the written exponent.
  world.enemies[0]->value = -10;
  const auto withTen = Draw();
  const platform::Colour black = platform::MakeColour(0, 0, 0);
  int changed = 0;
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    for (int x = 0; x < platform::kScreenWidth; ++x) {
      const auto i = static_cast<std::size_t>(y * platform::kScreenWidth + x);
      if (plain[i] == withTen[i]) continue;
      ++changed;
      ASSERT_EQ(withTen[i], black) << x << "," << y;
      // The text starts 10 pixels right of and below the enemy's centre at 300,300.
      ASSERT_TRUE(x >= 310 && x < 310 + 20 && y >= 310 && y < 310 + 16) << "the text cell of \"10\": " << x << "," << y;
    }
  }
  // Without this the loop would also pass when no text is drawn.
  EXPECT_GT(changed, 10) << "the number 10 is drawn";
}

TEST_F(PlayDrawingTest, DestructionHasNoPictureAndEveryOtherKindHasOne) {
  world.player.x = -500.0;
  const auto empty = Draw();
  // Walks the kinds by number, so a kind numbered above 9 would need a higher bound.
  for (int kind = 0; kind <= 9; ++kind) {
    game::Empty(world.enemies);
    AddEnemy(300.0, 300.0, static_cast<EnemyKind>(kind), 2);
    const bool drawsSomething = Draw() != empty;
    EXPECT_EQ(drawsSomething, kind != static_cast<int>(EnemyKind::Destruction)) << "kind " << kind;
  }
}

}  // namespace
