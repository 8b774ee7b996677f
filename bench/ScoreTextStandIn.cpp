/*
 * Draws a row of box-like glyphs as horizontal spans, with x and y as the top left corner.
 */
#include "bench/ScoreTextStandIn.h"

namespace bench {

void DrawStandInGlyphs(platform::Canvas& canvas, int x, int y) {
  const platform::Colour black = platform::MakeColour(0, 0, 0);
  for (int cell = 0; cell < 6; ++cell) {
    const int left = x + cell * 16;
    for (int row = 1; row < 15; ++row) {
      // Rows 1, 5, 9 and 13 are bars, the others two posts: 88 pixels a cell.
      if (row % 4 == 1) {
        canvas.FillSpan(left + 2, y + row, 12, black);
      } else {
        canvas.FillSpan(left + 3, y + row, 2, black);
        canvas.FillSpan(left + 11, y + row, 2, black);
      }
    }
  }
}

}  // namespace bench
