#pragma once
// Everything the game holds for the whole run, owned by the entry operation.
#include <cstdint>

#include "app/ImageSet.h"
#include "app/Screen.h"
#include "game/Enemy.h"
#include "game/KeyState.h"
#include "game/PlayUpdate.h"
#include "game/Player.h"

namespace app {

// The play screen's score font, made once at start-up.
inline constexpr int kPlayScoreFontSize = 30;
inline constexpr int kPlayScoreFontThickness = 3;

struct GameWorld {
  game::Player player;
  game::EnemyList enemies;
  game::BulletList bullets;
  ImageSet images{};
  int scoreFont = -1;
  int background = 0;  // 0 evening sky, 1 blue sky; drawn for each game
  game::KeyState keys{};
  game::KeyState previousKeys{};
  Screen screen = Screen::Title;
  game::PlayResult lastResult;  // how the last game ended, shown by the pass and fail screens

  // Each menu keeps its own key table and cursor (0 first entry, 1 second) across visits.
  int titleCursor = 0;
  game::KeyState titleKeys{};
  game::KeyState passKeys{};
  game::KeyState failKeys{};
  int failCursor = 0;
};

}  // namespace app
