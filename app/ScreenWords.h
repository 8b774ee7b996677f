#pragma once
// The frame in words, for a screen reader: the screen, the menu entry under the cursor, the grade and the
// result. The frame loop tells the platform after each frame; the page says it when it changes.
#include <string>

#include "app/GameWorld.h"

namespace app {

std::string ScreenWords(const GameWorld& world);
// Once the game is left: where a game was being played, its score and hit points then.
std::string EndWords(const GameWorld& world);

}  // namespace app
