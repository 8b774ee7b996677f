/*
 * Draws onto small canvases and compares the pixels with pictures written as rows of letters, or
 * with ReferenceBlend where alpha mixes colours. It covers plain, stretched and centred images,
 * circles, spans, clearing and the making of images. A typical test clears a canvas, draws on it
 * and reads the whole canvas back through Art, so a pixel written outside the expected shape shows
 * too. Much of the work goes into clipping, with positions up to the ends of the int range.
 */
#include "platform/canvas/Canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <limits>
#include <vector>

#include "platform/canvas/Blend.h"
#include "platform/canvas/Image.h"
#include "tests/platform/canvas/CanvasArt.h"
#include "tests/platform/canvas/ReferenceBlend.h"

namespace platform::testing {
namespace {

// The letters an image with holes leaves out: they are the ones at odd positions of "abc/def/ghi".
Rows WithHoles(Rows rows, char shown) {
  for (std::string& row : rows) {
    // A shown of '.' is the background seen through a hole, '#' the black that a plain copy writes
    // there.
    const auto hole = [](char c) { return c == 'b' || c == 'd' || c == 'f' || c == 'h'; };
    std::replace_if(row.begin(), row.end(), hole, shown);
  }
  return rows;
}

// x and y give the image's top left corner on a 5 x 5 canvas; either may be negative.
struct PlacementCase {
  const char* name;
  int x;
  int y;
  Rows expected;  // of the solid image; the image with holes is derived from it
};

// The image is 3 x 3, so at -1, -1 the canvas starts with its middle pixel 'e'. In the last two
// cases a coordinate is INT_MAX, where adding the size 3 would overflow an int; nothing may be
// drawn.
const PlacementCase kPlacements[] = {
    {"inside", 1, 1, {".....", ".abc.", ".def.", ".ghi.", "....."}},
    {"at the origin", 0, 0, {"abc..", "def..", "ghi..", ".....", "....."}},
    {"touching the far corner", 2, 2, {".....", ".....", "..abc", "..def", "..ghi"}},
    {"clipped left", -2, 1, {".....", "c....", "f....", "i....", "....."}},
    {"clipped right", 4, 1, {".....", "....a", "....d", "....g", "....."}},
    {"clipped top", 1, -2, {".ghi.", ".....", ".....", ".....", "....."}},
    {"clipped bottom", 1, 4, {".....", ".....", ".....", ".....", ".abc."}},
    {"clipped at two edges", -1, -1, {"ef...", "hi...", ".....", ".....", "....."}},
    {"just off the right", 5, 0, {".....", ".....", ".....", ".....", "....."}},
    {"just off the top", 0, -3, {".....", ".....", ".....", ".....", "....."}},
    {"far away", INT_MIN, INT_MAX, {".....", ".....", ".....", ".....", "....."}},
    {"far right", INT_MAX, 0, {".....", ".....", ".....", ".....", "....."}},
};

TEST(CanvasDrawImage, CoversExactlyItsPixelsAndClipsAtEveryEdge) {
  const auto solid = ImageFromArt({"abc", "def", "ghi"}, true);
  const auto holes = ImageFromArt({"a c", " e ", "g i"}, true);
  for (const PlacementCase& test : kPlacements) {
    SCOPED_TRACE(test.name);
    Canvas canvas = ClearedCanvas(5, 5);
    canvas.DrawImage(test.x, test.y, *solid, true);
    EXPECT_EQ(Art(canvas), test.expected);

    canvas = ClearedCanvas(5, 5);
    canvas.DrawImage(test.x, test.y, *holes, true);
    EXPECT_EQ(Art(canvas), WithHoles(test.expected, '.'));

    // Without transparency a hole is copied as the colour under its zero alpha: black.
    canvas = ClearedCanvas(5, 5);
    canvas.DrawImage(test.x, test.y, *holes, false);
    EXPECT_EQ(Art(canvas), WithHoles(test.expected, '#'));
  }
}

TEST(CanvasBlend, IsSourceTimesAlphaPlusDestinationTimesTheRestRoundedToNearest) {
  struct Case {
    std::uint32_t source, destination, alpha, expected;
  };
  // At alpha 128 red is 255 * 128 / 255 = 128 and blue 255 * 127 / 255 = 127. White over white has
  // to stay white at 77: the two weights add up to 255.
  const Case cases[] = {
      {MakeColour(255, 0, 0), MakeColour(0, 0, 255), 0, MakeColour(0, 0, 255)},
      {MakeColour(255, 0, 0), MakeColour(0, 0, 255), 255, MakeColour(255, 0, 0)},
      {MakeColour(255, 0, 0), MakeColour(0, 0, 255), 128, MakeColour(128, 0, 127)},
      {MakeColour(200, 200, 200), MakeColour(50, 50, 50), 100, MakeColour(109, 109, 109)},  // 108.8: rounds up
      {MakeColour(255, 255, 255), MakeColour(255, 255, 255), 77, MakeColour(255, 255, 255)},
      {MakeColour(255, 255, 255), MakeColour(0, 0, 0), 1, MakeColour(1, 1, 1)},
  };
  for (const Case& c : cases) EXPECT_EQ(Blend(c.source, c.destination, c.alpha), c.expected) << c.alpha;

  // Every alpha against channel values at the edges of the range, mixed so a carry between channels shows.
  const std::uint32_t levels[] = {0, 1, 127, 128, 254, 255};
  for (std::uint32_t alpha = 0; alpha <= 255; ++alpha) {
    for (std::uint32_t s : levels) {
      for (std::uint32_t d : levels) {
        // Green runs against red and blue: s 0 gives 0, 255, 0 and s 255 gives 255, 0, 255.
        const std::uint32_t source = (s << 16) | ((255 - s) << 8) | s;
        const std::uint32_t destination = (d << 16) | (d << 8) | (255 - d);
        ASSERT_EQ(Blend(source, destination, alpha), ReferenceBlend(source, destination, alpha))
            << "alpha " << alpha << " source " << s << " destination " << d;
      }
    }
  }
}

TEST(CanvasBlend, AlphaImageBlendsEachPixelByItsOwnAlphaAlsoWhenClipped) {
  const std::uint32_t alphas[] = {0, 64, 255, 128, 1, 254, 255, 0};
  const std::uint32_t colour = MakeColour(240, 20, 130);
  std::vector<std::uint32_t> argb;
  for (std::uint32_t alpha : alphas) argb.push_back((alpha << 24) | colour);
  const auto image = MakeImage(8, 1, true, argb);
  ASSERT_NE(image, nullptr);
  const Colour below = MakeColour(10, 200, 60);
  // Clipped on the right, a blended run crosses the edge; the row below shows any pixel written past it.
  for (int x : {0, -3, 4}) {
    SCOPED_TRACE(x);
    Canvas canvas(8, 2);
    canvas.Clear(below);
    canvas.DrawImage(x, 0, *image, true);
    for (int column = 0; column < 8; ++column) {
      // Canvas column back to image column: at x = -3, column 0 shows image pixel 3 with alpha
      // 128; at x = 4, column 4 shows pixel 0 and pixels 4 to 7 are cut off.
      const int source = column - x;
      const Colour expected = source >= 0 && source < 8 ? ReferenceBlend(colour, below, alphas[source]) : below;
      EXPECT_EQ(canvas.Pixel(column, 0), expected) << "column " << column;
      EXPECT_EQ(canvas.Pixel(column, 1), below) << "column " << column;
    }
  }
}

TEST(CanvasBlackKey, WithoutAlphaOnlyPureBlackIsTransparent) {
  // One step in a single channel is enough to make a pixel visible; just the two zeros at the ends
  // are keyed out.
  const std::uint32_t row[] = {0x000000, 0x010000, 0x000100, 0x000001, 0xffffff, 0x000000};
  const auto image = MakeImage(6, 1, false, row);
  ASSERT_NE(image, nullptr);
  const Colour below = MakeColour(250, 250, 250);

  Canvas keyed(6, 1);
  keyed.Clear(below);
  keyed.DrawImage(0, 0, *image, true);
  const std::uint32_t expectKeyed[] = {below, 0x010000, 0x000100, 0x000001, 0xffffff, below};
  for (int x = 0; x < 6; ++x) EXPECT_EQ(keyed.Pixel(x, 0), expectKeyed[x]) << x;

  Canvas copied(6, 1);
  copied.Clear(below);
  copied.DrawImage(0, 0, *image, false);
  for (int x = 0; x < 6; ++x) EXPECT_EQ(copied.Pixel(x, 0), row[x]) << x;
}

TEST(CanvasBlackKey, IgnoresTheAlphaBytesOfAnImageWithoutAlpha) {
  // Half-transparent pixels of an image declared without alpha are opaque.
  const std::uint32_t row[] = {0x80ff0000, 0x00000000, 0x0000ff00};
  // hasAlpha is false, so the top byte has no say: 0x80ff0000 draws as full red and 0x0000ff00 as
  // full green, while the zero word is skipped for its black colour.
  const auto image = MakeImage(3, 1, false, row);
  Canvas canvas(3, 1);
  canvas.Clear(MakeColour(1, 2, 3));
  canvas.DrawImage(0, 0, *image, true);
  EXPECT_EQ(canvas.Pixel(0, 0), 0xff0000u);
  EXPECT_EQ(canvas.Pixel(1, 0), MakeColour(1, 2, 3));
  EXPECT_EQ(canvas.Pixel(2, 0), 0x00ff00u);
}

// A half width h means 2h + 1 pixels around the centre. Radius 2 has {2, 2, 1}: five pixels in the
// centre row and its neighbours, three in the outermost rows.
struct CircleCase {
  int radius;
  std::vector<int> halfWidths;  // of rows y, y +- 1, ... y +- radius
};

TEST(CanvasFillCircle, RowsFollowTheMidpointCircle) {
  const CircleCase cases[] = {
      {0, {0}},
      {1, {1, 0}},
      {2, {2, 2, 1}},
      {3, {3, 3, 2, 1}},
      {15, {15, 15, 15, 15, 14, 14, 14, 13, 13, 12, 11, 10, 9, 8, 6, 3}},
  };
  const Colour red = MakeColour(255, 0, 0);
  for (const CircleCase& test : cases) {
    SCOPED_TRACE(test.radius);
    // The centre differs in x and y, so swapping them shows, and the canvas leaves room for radius
    // 15 on every side.
    constexpr int kCentreX = 20;
    constexpr int kCentreY = 21;
    Canvas canvas = ClearedCanvas(41, 43);
    canvas.FillCircle(kCentreX, kCentreY, test.radius, red);
    for (int y = 0; y < canvas.Height(); ++y) {
      const int offset = std::abs(y - kCentreY);
      // The picture is symmetric about the centre row, so one list serves both halves; -1 marks a
      // row beyond the radius, where no pixel may be red.
      const int half = offset <= test.radius ? test.halfWidths[static_cast<std::size_t>(offset)] : -1;
      for (int x = 0; x < canvas.Width(); ++x) {
        const bool inside = half >= 0 && std::abs(x - kCentreX) <= half;
        ASSERT_EQ(canvas.Pixel(x, y) == red, inside) << "x " << x << " y " << y;
      }
    }
  }
}

TEST(CanvasFillCircle, ClipsAtTheEdgesAndDrawsNothingForANegativeRadius) {
  const Colour red = MakeColour(255, 0, 0);
  Canvas canvas = ClearedCanvas(4, 4);
  canvas.FillCircle(0, 0, 2, red);
  // Pure red is not in the palette, so it reads as '?'. The quarter left on the canvas has rows
  // with half widths 2, 2 and 1, hence three, three and two pixels.
  EXPECT_EQ(Art(canvas), (Rows{"???.", "???.", "??..", "...."}));

  canvas = ClearedCanvas(4, 4);
  canvas.FillCircle(3, 3, 1, red);
  canvas.FillCircle(1, 1, -1, red);
  canvas.FillCircle(INT_MAX, INT_MIN, 3, red);
  EXPECT_EQ(Art(canvas), (Rows{"....", "....", "...?", "..??"}));
}

TEST(CanvasDrawImage, AsWideAsTheCanvasCopiesItsOpaqueRowsAroundABlendedOne) {
  // Five rows against a canvas of four, with the hole in the middle row, so that rows without a
  // hole lie on both sides of it.
  const auto image = ImageFromArt({"abc", "def", "g i", "hgf", "cba"}, true);
  struct Case {
    const char* name;
    int x, y;
    bool transparent;
    Rows expected;
  };
  const Case cases[] = {
      {"clipped top", 0, -1, true, {"def", "g.i", "hgf", "cba"}},
      {"clipped bottom", 0, 1, true, {"...", "abc", "def", "g.i"}},
      {"copied", 0, -1, false, {"def", "g#i", "hgf", "cba"}},
      {"off the left edge", -1, -2, true, {".i.", "gf.", "ba.", "..."}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Canvas canvas = ClearedCanvas(3, 4);
    canvas.DrawImage(test.x, test.y, *image, test.transparent);
    EXPECT_EQ(Art(canvas), test.expected);
  }
}

// x2 and y2 lie just past the last pixel: 1 to 3 is two columns wide.
struct StretchCase {
  const char* name;
  int x1, y1, x2, y2;
  Rows expected;
};

TEST(CanvasDrawStretchedImage, ScalesOntoTheRectangleWithExclusiveFarCorners) {
  const auto image = ImageFromArt({"ab", "cd"}, true);
  // The expected pictures follow offset * source width / target width, rounded down: three columns
  // from two take 0, 0 and 1, hence "aab". Clipping must keep the offset from the rectangle's own
  // edge, so at x1 = -2 canvas column 0 has offset 2 and shows 'b'. In the whole int range the
  // width is 2^32 - 1, more than an int holds, and column 0 at offset 2^31 maps to 1, as its row
  // does: 'd'.
  const StretchCase cases[] = {
      {"natural size", 1, 1, 3, 3, {"......", ".ab...", ".cd...", "......"}},
      {"enlarged", 1, 0, 5, 4, {".aabb.", ".aabb.", ".ccdd.", ".ccdd."}},
      {"three columns", 0, 1, 3, 2, {"......", "aab...", "......", "......"}},
      {"shrunk to a pixel", 2, 2, 3, 3, {"......", "......", "..a...", "......"}},
      {"clipped left keeps the mapping", -2, 0, 2, 1, {"bb....", "......", "......", "......"}},
      {"clipped right and bottom", 4, 2, 8, 6, {"......", "......", "....aa", "....aa"}},
      {"zero width", 2, 0, 2, 4, {"......", "......", "......", "......"}},
      {"zero height", 0, 2, 6, 2, {"......", "......", "......", "......"}},
      {"negative width", 4, 0, 1, 4, {"......", "......", "......", "......"}},
      {"negative height", 0, 3, 6, 1, {"......", "......", "......", "......"}},
      // The canvas sits just past the middle of this rectangle: the last source pixel.
      {"whole int range", INT_MIN, INT_MIN, INT_MAX, INT_MAX, {"dddddd", "dddddd", "dddddd", "dddddd"}},
  };
  for (const StretchCase& test : cases) {
    SCOPED_TRACE(test.name);
    Canvas canvas = ClearedCanvas(6, 4);
    canvas.DrawStretchedImage(test.x1, test.y1, test.x2, test.y2, *image, true);
    EXPECT_EQ(Art(canvas), test.expected);
  }
}

TEST(CanvasDrawStretchedImage, ShrinkingSamplesEveryOtherPixel) {
  const auto image = ImageFromArt({"abcd", "efgh", "icba", "hgfe"}, true);
  Canvas canvas = ClearedCanvas(3, 3);
  // Offsets 0 and 1 times 4 / 2 pick source columns and rows 0 and 2, without averaging: a and c,
  // then i and b.
  canvas.DrawStretchedImage(0, 0, 2, 2, *image, true);
  EXPECT_EQ(Art(canvas), (Rows{"ac.", "ib.", "..."}));
}

TEST(CanvasDrawStretchedImage, TransparentPixelsStayTransparentOnRepeatedRows) {
  // The second source row has a hole: each row drawn from it shows its own background through the hole.
  const auto image = ImageFromArt({"ab", " d"}, true);
  Canvas canvas = ClearedCanvas(4, 4);
  // The bottom row gets another background than the row above it. Copying the finished row 2 down
  // to row 3 would bring '.' along where 'g' has to show.
  canvas.FillSpan(0, 3, 4, Palette().at('g'));
  canvas.DrawStretchedImage(0, 0, 4, 4, *image, true);
  EXPECT_EQ(Art(canvas), (Rows{"aabb", "aabb", "..dd", "ggdd"}));

  canvas = ClearedCanvas(4, 4);
  canvas.DrawStretchedImage(0, 0, 4, 4, *image, false);
  EXPECT_EQ(Art(canvas), (Rows{"aabb", "aabb", "##dd", "##dd"}));
}

TEST(CanvasDrawStretchedImage, BlendsByTheSampledAlpha) {
  const std::uint32_t argb[] = {0x80ff0000, 0xff00ff00};
  const auto image = MakeImage(2, 1, true, argb);
  Canvas canvas(4, 2);
  canvas.Clear(0x0000ff);
  canvas.DrawStretchedImage(0, 0, 4, 2, *image, true);
  const Colour blended = ReferenceBlend(0xff0000, 0x0000ff, 0x80);
  for (int y = 0; y < 2; ++y) {
    EXPECT_EQ(canvas.Pixel(0, y), blended);
    EXPECT_EQ(canvas.Pixel(1, y), blended);
    EXPECT_EQ(canvas.Pixel(2, y), 0x00ff00u);
    EXPECT_EQ(canvas.Pixel(3, y), 0x00ff00u);
  }
}

// At its own size a stretch samples every pixel once: blended pixels blend, clear ones leave the canvas,
// copying takes colours as they are, and clipping keeps each pixel where it was.
TEST(CanvasDrawStretchedImage, AtItsOwnSizeBlendsSkipsAndClipsAsEnlarged) {
  // The second pixel is white with alpha 0: it leaves the canvas alone when transparency is on and
  // turns up as white when copied, so its alpha and not its colour decides.
  const std::uint32_t argb[] = {0x80ff0000, 0x00ffffff, 0xff00ff00, 0xff0000ff, 0x40ffffff, 0x00000000};
  const auto image = MakeImage(3, 2, true, argb);
  constexpr Colour kGrey = 0x808080;
  const Colour red = ReferenceBlend(0xff0000, kGrey, 0x80);
  const Colour white = ReferenceBlend(0xffffff, kGrey, 0x40);
  struct Case {
    const char* name;
    int x1, y1;
    bool transparent;
    std::vector<Colour> expected;  // 4x3, row by row
  };
  const Case cases[] = {
      {"blended", 1, 0, true, {kGrey, red, kGrey, 0x00ff00, kGrey, 0x0000ff, white, kGrey, kGrey, kGrey, kGrey, kGrey}},
      {"copied",
       1,
       0,
       false,
       {kGrey, 0xff0000, 0xffffff, 0x00ff00, kGrey, 0x0000ff, 0xffffff, 0x000000, kGrey, kGrey, kGrey, kGrey}},
      {"clipped left",
       -1,
       1,
       true,
       {kGrey, kGrey, kGrey, kGrey, kGrey, 0x00ff00, kGrey, kGrey, white, kGrey, kGrey, kGrey}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Canvas canvas(4, 3);
    canvas.Clear(kGrey);
    canvas.DrawStretchedImage(test.x1, test.y1, test.x1 + 3, test.y1 + 2, *image, test.transparent);
    std::vector<Colour> drawn;
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 4; ++x) drawn.push_back(canvas.Pixel(x, y));
    }
    EXPECT_EQ(drawn, test.expected);
  }
}

TEST(CanvasDrawCentredImage, PutsTheTopLeftAtCentreMinusHalfTheSize) {
  struct Case {
    Rows image;
    Rows expected;
  };
  // Half the size is rounded down: width 3 starts at 2 - 1 = 1, and width 4 at 2 - 2 = 0, leaving
  // two columns left of the centre and one right of it.
  const Case cases[] = {
      {{"a"}, {".....", ".....", "..a..", ".....", "....."}},
      {{"ab", "cd"}, {".....", ".ab..", ".cd..", ".....", "....."}},
      {{"abc", "def", "ghi"}, {".....", ".abc.", ".def.", ".ghi.", "....."}},
      {{"abcd", "efgh"}, {".....", "abcd.", "efgh.", ".....", "....."}},
      {{"ab", "cd", "ef"}, {".....", ".ab..", ".cd..", ".ef..", "....."}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.image.front());
    Canvas canvas = ClearedCanvas(5, 5);
    canvas.DrawCentredImage(2, 2, *ImageFromArt(test.image, true), true);
    EXPECT_EQ(Art(canvas), test.expected);
  }
}

TEST(CanvasClear, ShowsUnderEverythingButAWholeOpaqueCover) {
  struct Case {
    const char* name;
    Rows image;
    bool hasAlpha;
    int x, y;
    bool transparent;
    Rows expected;
  };
  // A copied hole covers as well, with black, whereas a hole or keyed black pixel drawn with
  // transparency, or an image that is too narrow, has to let the second clear through.
  const Case cases[] = {
      {"opaque cover", {"abc", "def"}, true, 0, 0, true, {"abc", "def"}},
      {"larger cover", {"abcd", "efgh", "idcb"}, true, -1, -1, true, {"fgh", "dcb"}},
      {"cover with a hole", {"abc", "d f"}, true, 0, 0, true, {"abc", "d.f"}},
      {"cover with a hole, copied", {"abc", "d f"}, true, 0, 0, false, {"abc", "d#f"}},
      {"cover keyed black", {"a#c", "def"}, false, 0, 0, true, {"a.c", "def"}},
      {"short of the edge", {"ab", "de"}, true, 0, 0, true, {"ab.", "de."}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Paint the canvas first, so a clear that went missing shows as 'g'.
    Canvas canvas(3, 2);
    canvas.Clear(Palette().at('g'));
    // Reading a pixel between the clears makes sure that the first colour really was on the canvas
    // before the second clear replaces it.
    ASSERT_EQ(canvas.Pixel(0, 0), Palette().at('g'));
    canvas.Clear(Palette().at('.'));
    canvas.DrawImage(test.x, test.y, *ImageFromArt(test.image, test.hasAlpha), test.transparent);
    EXPECT_EQ(Art(canvas), test.expected);
  }

  Canvas canvas(2, 1);
  canvas.Clear(Palette().at('a'));
  EXPECT_EQ(Art(canvas), (Rows{"aa"}));
  canvas.Clear(Palette().at('b'));
  canvas.FillSpan(1, 0, 1, Palette().at('c'));
  EXPECT_EQ(Art(canvas), (Rows{"bc"}));
}

TEST(CanvasInvalidImage, DrawsNothing) {
  Image empty;
  // Valid images are copied and then spoilt by hand: one keeps three pixels for 2 x 2, the other
  // gets a negative width.
  Image mismatched = *ImageFromArt({"ab", "cd"}, true);
  mismatched.pixels.pop_back();
  Image negative = *ImageFromArt({"ab", "cd"}, true);
  negative.width = -2;
  for (const Image* image : {&empty, &mismatched, &negative}) {
    Canvas canvas = ClearedCanvas(3, 3);
    canvas.DrawImage(0, 0, *image, true);
    canvas.DrawImage(0, 0, *image, false);
    canvas.DrawStretchedImage(0, 0, 3, 3, *image, true);
    canvas.DrawCentredImage(1, 1, *image, true);
    EXPECT_EQ(Art(canvas), (Rows{"...", "...", "..."}));
  }
}

TEST(CanvasMakeImage, RefusesSizesThatDoNotMatchOrExceedTheLimit) {
  const std::vector<std::uint32_t> four(4, 0xff000000u);
  EXPECT_EQ(MakeImage(2, 3, true, four), nullptr);
  EXPECT_EQ(MakeImage(0, 0, true, {}), nullptr);
  // -2 times -2 is 4, which matches the pixel count, so the sign itself has to be checked.
  EXPECT_EQ(MakeImage(-2, -2, true, four), nullptr);
  const std::vector<std::uint32_t> wide(kMaxImageSide + 1, 0xff000000u);
  EXPECT_EQ(MakeImage(kMaxImageSide + 1, 1, true, wide), nullptr);
  // The largest side is still accepted, with pixels to match; one more is refused above.
  EXPECT_NE(MakeImage(kMaxImageSide, 1, true, std::span(wide).first(kMaxImageSide)), nullptr);
}

}  // namespace
}  // namespace platform::testing

namespace platform::testing {
namespace {

TEST(CanvasFillSpan, ClipsSpansThatReachPastTheLargestInt) {
  struct Case {
    int x;
    int length;
    Rows expected;
  };
  // 2 plus the largest int does not fit an int, yet the span has to reach the canvas's right edge.
  // At -5 a length of 7 ends before column 2, so columns 0 and 1 are filled.
  const Case cases[] = {
      {2, std::numeric_limits<int>::max(), {"..gg"}},
      {-5, 7, {"gg.."}},
      {3, 0, {"...."}},
      {std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), {"...."}},
  };
  for (const Case& c : cases) {
    Canvas canvas = ClearedCanvas(4, 1);
    canvas.FillSpan(c.x, 0, c.length, Palette().at('g'));
    EXPECT_EQ(Art(canvas), c.expected) << c.x << " + " << c.length;
  }
}

}  // namespace
}  // namespace platform::testing
