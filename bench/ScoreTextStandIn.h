#pragma once
#include "platform/canvas/Canvas.h"

namespace bench {

// Six 16-pixel cells of strokes, about as many pixels as the score line's glyphs.
void DrawStandInGlyphs(platform::Canvas& canvas, int x, int y);

}  // namespace bench
