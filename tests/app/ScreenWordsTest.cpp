// The frame in words: each screen, the entry under each menu's cursor, the grade, and a game left midway.
#include <gtest/gtest.h>

#include <string>

#include "app/GameWorld.h"
#include "app/ScreenWords.h"

namespace {

using app::Screen;

// Checks the text made from a world's fields: the screen picks the sentence, the cursor of a menu
// screen picks the entry named, and the last result supplies the score. The worlds are plain
// objects that never go through StartUp, so no platform is needed.
struct WordsCase {
  Screen screen;
  int titleCursor;
  int failCursor;
  game::PlayResult lastResult;
  const char* words;
};

TEST(ScreenWordsTest, EachScreenInWords) {
  const WordsCase cases[] = {
      {Screen::Title, 0, 0, game::kPlayGoesOn, "ムゾラキ: はじめる (Z)"},
      {Screen::Title, 1, 0, game::kPlayGoesOn, "ムゾラキ: やめる (Z)"},
      {Screen::Play, 1, 1, game::kPlayGoesOn, "プレイ中 (playing)"},
      {Screen::Pass, 0, 0, game::OutOfHitPoints(72), "得単, score : 72 (Z)"},
      {Screen::Fail, 0, 0, game::OutOfHitPoints(40), "落単, score : 40. 再履修 (Z)"},
      {Screen::Fail, 0, 1, game::OutOfHitPoints(0), "落単, score : 0. やめる (Z)"},
      {Screen::Destroyed, 0, 0, game::kPlayDestroyed, "滅亡 (the world is destroyed)"},
      {static_cast<Screen>(7), 0, 0, game::kPlayGoesOn, ""},
  };
  for (const WordsCase& c : cases) {
    // A new world for each case keeps fields from leaking into the next.
    app::GameWorld world;
    world.screen = c.screen;
    world.titleCursor = c.titleCursor;
    world.failCursor = c.failCursor;
    world.lastResult = c.lastResult;
    EXPECT_EQ(app::ScreenWords(world), c.words) << static_cast<int>(c.screen);
  }
}

TEST(ScreenWordsTest, LeavingMidGameTellsScoreAndHitPoints) {
  app::GameWorld world;
  world.screen = Screen::Play;
  world.player.score = 12;
  world.player.hp = 7;
  EXPECT_EQ(app::EndWords(world), "終わり (ended), score : 12, HP : 7");
  // Only the screen changes; score and hit points stay 12 and 7, so the shorter text shows that
  // they are told for Play and left out for Fail.
  world.screen = Screen::Fail;
  EXPECT_EQ(app::EndWords(world), "終わり (ended)");
}

}  // namespace
