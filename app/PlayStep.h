#pragma once
#include <cstdint>

#include "app/GameWorld.h"
#include "game/PlayUpdate.h"

namespace app {

// The play screen's frame: one play update, then the drawing unless the world was destroyed.
// Returns the play update's result unchanged.
game::PlayResult PlayStep(GameWorld& world);

// The play screen as the world stands: background, bar, player, weapon, score, enemies, bullets.
void DrawPlayScreen(const GameWorld& world);

}  // namespace app
