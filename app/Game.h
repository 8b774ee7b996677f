#pragma once
#include <functional>

#include "app/GameWorld.h"

namespace app {

// The entry operation: set up and start the platform (startPlatform is platform::Start in the game,
// an offscreen start in tests), run the frame loop until the player quits, stop. -1 or 0.
int RunGame(const std::function<int()>& startPlatform);

// What the start asks of the platform before it starts: the caption, no log, a window, white.
void SetUpPlatform();
// What the whole run draws with, once the platform has started: the score's font and the pictures.
void LoadResources(GameWorld& world);
// Every game starts so, at start-up, after each game and in the simulator: no enemies or bullets, the
// player at its start as of now, and the sky drawn anew.
void NewGame(GameWorld& world);

// Its three stages, for tests and tools that step the loop themselves.
// StartUp returns -1, having created nothing, when the platform cannot start.
int StartUp(GameWorld& world, const std::function<int()>& startPlatform);
// One pass of the frame loop; false once the loop is to end.
bool RunFrame(GameWorld& world);
void ShutDown(GameWorld& world);

}  // namespace app
