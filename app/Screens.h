#pragma once
// The frame handlers, one a screen. Each either presents its frame or asks the loop to end.
#include "app/GameWorld.h"

namespace app {

enum class FrameEnd { Presented, Quit };

FrameEnd TitleScreen(GameWorld& world);
FrameEnd PlayScreen(GameWorld& world);
FrameEnd PassScreen(GameWorld& world);
FrameEnd FailScreen(GameWorld& world);
FrameEnd DestroyedScreen(GameWorld& world);

}  // namespace app
