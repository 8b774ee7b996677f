#pragma once
#include <functional>

#include "app/GameWorld.h"

namespace app {

// The entry operation: set up and start the platform (startPlatform is platform::Start in the game,
// an offscreen start in tests), run the frame loop until the player quits, stop. -1 or 0.
int RunGame(const std::function<int()>& startPlatform);

// Its three stages, for tests and tools that step the loop themselves.
// StartUp returns -1, having created nothing, when the platform cannot start.
int StartUp(GameWorld& world, const std::function<int()>& startPlatform);
// One pass of the frame loop; false once the loop is to end.
bool RunFrame(GameWorld& world);
void ShutDown(GameWorld& world);

}  // namespace app
