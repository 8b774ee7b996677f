#pragma once
// Where one glyph was drawn: the union of its cell and its bitmap, in canvas pixels, right and bottom
// excluded. The tests that compare text across FreeType versions read these.
namespace platform {

struct GlyphBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

}  // namespace platform
