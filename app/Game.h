#pragma once
#include <functional>

namespace app {

// The entry operation: set up and start the platform (startPlatform is platform::Start in the game,
// an offscreen start in tests), run the frame loop until the player quits, stop. -1 or 0.
int RunGame(const std::function<int()>& startPlatform);

}  // namespace app
