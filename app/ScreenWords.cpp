/*
 * Builds the spoken text for the current screen, or for the end of the run, from the world's state
 * without changing it.
 */
#include "app/ScreenWords.h"

#include <string_view>

#include "app/MenuStyle.h"
#include "game/PlayUpdate.h"

namespace app {

namespace {

// The entry the cursor is on, and the key that takes it.
std::string Entry(const std::string_view (&entries)[2], int cursor) {
  // Any cursor but 0 means the second entry, the same test the menus make when Z is pressed.
  return std::string(entries[cursor == 0 ? 0 : 1]) + " (Z)";
}

std::string Grade(const GameWorld& world) { return "score : " + std::to_string(world.lastResult.score); }

std::string Play(const GameWorld& world) {
  return "score : " + std::to_string(world.player.score) + ", HP : " + std::to_string(world.player.hp);
}

}  // namespace

std::string ScreenWords(const GameWorld& world) {
  switch (world.screen) {
    case Screen::Title:
      return std::string(kTitleHeading) + ": " + Entry(kTitleEntries, world.titleCursor);
    case Screen::Play:
      // The same text all through a game: with the score in it, the words would change, and be
      // said again, during play.
      return "プレイ中 (playing)";
    case Screen::Pass:
      return std::string(kPassHeading) + ", " + Grade(world) + " (Z)";
    case Screen::Fail:
      return std::string(kFailHeading) + ", " + Grade(world) + ". " + Entry(kFailEntries, world.failCursor);
    case Screen::Destroyed:
      return "滅亡 (the world is destroyed)";
  }
  // Reached when screen holds a value outside the enumerators.
  return "";
}

std::string EndWords(const GameWorld& world) {
  // Takes the live player, as lastResult is not written until a game ends.
  if (world.screen == Screen::Play) return "終わり (ended), " + Play(world);
  return "終わり (ended)";
}

}  // namespace app
