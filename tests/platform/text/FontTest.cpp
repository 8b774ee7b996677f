#include "platform/text/Font.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"

namespace {

using platform::Canvas;
using platform::Colour;
using platform::Font;
using platform::MakeColour;

// As at the game's stop: fontconfig's tables still loaded at exit look like leaks to the leak checker.
class ReleaseFontsAtExit : public testing::Environment {
 public:
  void TearDown() override { platform::ReleaseFontLibrary(); }
};
// gtest takes ownership of the environment, so nothing here deletes it. The initialiser runs
// before the tests start, and the variable exists only to make that call, hence maybe_unused.
[[maybe_unused]] testing::Environment* const kReleaseFontsAtExit =
    testing::AddGlobalTestEnvironment(new ReleaseFontsAtExit);

constexpr Colour kPaper = MakeColour(255, 255, 255);
constexpr Colour kInk = MakeColour(20, 140, 60);  // not black, so a hard-wired colour shows

// The bounding box, count and colours of what was drawn. The starting values make the first pixel
// set all four sides. Without ink they stay as they are, and bottom - top would then overflow, so
// check pixels before doing sums with the box.
struct Ink {
  int left = INT_MAX;
  int top = INT_MAX;
  int right = INT_MIN;  // inclusive
  int bottom = INT_MIN;
  int pixels = 0;
  std::set<Colour> colours;
};

Ink InkOn(const Canvas& canvas) {
  Ink ink;
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      const Colour pixel = canvas.Pixel(x, y);
      if (pixel == kPaper) continue;
      // A blended edge pixel would count as ink too and add a second colour to the set, which is
      // how anti-aliasing would be noticed.
      ink.colours.insert(pixel);
      ++ink.pixels;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
    }
  }
  return ink;
}

// Draws on a new canvas each time, so no earlier drawing is measured. The point (x, y) is the top
// left corner of the first cell, not the baseline.
Canvas Drawn(Font& font, int width, int height, int x, int y, std::string_view text) {
  Canvas canvas(width, height);
  canvas.Clear(kPaper);
  font.Draw(canvas, x, y, text, kInk);
  return canvas;
}

// An ASSERT needs a function that returns void, so this one only records the failure and still
// returns null. Callers have to assert on the result before they draw with it.
std::unique_ptr<Font> MustCreate(int size, int thickness) {
  auto font = Font::Create(size, thickness);
  EXPECT_NE(font, nullptr) << "no Japanese face: is fonts-ipafont-gothic installed?";
  return font;
}

// Every size and weight the game draws, with its texts.
TEST(Font, GameTextsLieInsideTheirCellInOneColour) {
  struct Case {
    int size;
    int thickness;
    const char* text;
  };
  const Case cases[] = {
      {64, 6, "ムゾラキ"}, {64, 6, "得単"},       {64, 6, "落単"},      {32, 6, "はじめる"},   {32, 6, "やめる"},
      {32, 6, "再履修"},   {48, 6, "score : 60"}, {30, 3, "成績:12点"}, {16, 6, "0123456789"}, {16, 6, "gjpqy|"},
  };
  constexpr int kX = 9;
  constexpr int kY = 13;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " at " << c.size << " px, thickness " << c.thickness);
    auto font = MustCreate(c.size, c.thickness);
    ASSERT_NE(font, nullptr);
    // The canvas is larger than the text, so that ink outside the cell would show and not be cut
    // off. At 64 px it is 2 * 13 + 2 * 64 = 154 rows high, while the cell covers rows 13 to 76.
    // The width has room for 12 full-width glyphs, and the longest text has 10 characters.
    const Ink ink = InkOn(Drawn(*font, 2 * kX + c.size * 12, 2 * kY + 2 * c.size, kX, kY, c.text));
    ASSERT_GT(ink.pixels, 0);
    EXPECT_EQ(ink.colours, std::set<Colour>{kInk}) << "single colour, no anti-aliasing";
    EXPECT_GE(ink.left, kX);
    EXPECT_GE(ink.top, kY);
    EXPECT_LT(ink.bottom, kY + c.size) << "the cell is " << c.size << " px high";
    // Catches a face scaled too small: at 64 px the ink must be at least 32 rows high.
    EXPECT_GE(ink.bottom - ink.top + 1, c.size / 2) << "the glyphs fill their cell";
  }
}

TEST(Font, DigitsAndLettersShareABaseline) {
  auto font = MustCreate(48, 6);
  ASSERT_NE(font, nullptr);
  const Ink digit = InkOn(Drawn(*font, 100, 100, 10, 10, "0"));
  const Ink letter = InkOn(Drawn(*font, 100, 100, 10, 10, "x"));
  const Ink descender = InkOn(Drawn(*font, 100, 100, 10, 10, "p"));
  // One row of slack lets the round bottom of the 0 dip below the flat feet of the x. The tail of
  // the p has to go clearly lower: 48 / 10 is 4, so at least 5 rows below the x.
  EXPECT_NEAR(digit.bottom, letter.bottom, 1);
  EXPECT_GT(descender.bottom, letter.bottom + 48 / 10);
}

// The cell is the bar's whole height: placing it at (x, y) puts the bar's ends at y and y + size - 1.
TEST(Font, ABarSpansTheCell) {
  for (const int size : {16, 30, 32, 48, 64}) {
    for (const int thickness : {3, 6}) {
      auto font = MustCreate(size, thickness);
      ASSERT_NE(font, nullptr);
      const Ink bar = InkOn(Drawn(*font, 40, size + 20, 10, 10, "|"));
      // One row of slack at each end. A 16 px cell placed at 10 covers rows 10 to 25, so the bar
      // must start by row 11 and reach row 24.
      EXPECT_LE(bar.top, 10 + 1) << size << " px, thickness " << thickness;
      EXPECT_GE(bar.bottom, 10 + size - 2) << size << " px, thickness " << thickness;
    }
  }
}

// Adding a glyph in front moves what follows by that glyph's advance.
TEST(Font, AdvancesByEachGlyphAtFixedPitch) {
  for (const int size : {16, 30, 64}) {
    SCOPED_TRACE(testing::Message() << size << " px");
    auto light = MustCreate(size, 3);
    auto bold = MustCreate(size, 6);
    ASSERT_TRUE(light && bold);
    // Gives the last inked column. The strings compared below end in the same glyph, so its shape
    // and side margins cancel out and the difference is the advance of the glyph put in front.
    const auto right = [&](Font& font, const char* text) {
      return InkOn(Drawn(font, size * 4, size + 8, 4, 4, text)).right;
    };
    const int full = right(*light, "ムム") - right(*light, "ム");
    const int half = right(*light, "aム") - right(*light, "ム");
    EXPECT_EQ(full, 2 * half) << "Latin is half as wide as kana";
    // The advance may miss the nominal size by 2 columns at 16 px, 3 at 30 px and 8 at 64 px.
    EXPECT_NEAR(full, size, size / 8);
    // Thickening widens every glyph alike, so the pitch stays fixed.
    const int boldFull = right(*bold, "ムム") - right(*bold, "ム");
    const int boldHalf = right(*bold, "aム") - right(*bold, "ム");
    // The extra width is the same number of columns for both kinds of glyph, not the same
    // proportion. If full goes from 16 to 17, half goes from 8 to 9, so the exact two-to-one ratio
    // holds for the light weight only.
    EXPECT_EQ(boldFull - full, boldHalf - half);
    EXPECT_GT(boldFull, full);
    const int one = InkOn(Drawn(*light, size * 4, size + 8, 4, 4, "ム")).pixels;
    EXPECT_EQ(InkOn(Drawn(*light, size * 4, size + 8, 4, 4, "ムム")).pixels, 2 * one) << "no overlap";
  }
}

// Drawn anywhere, even half off the canvas, the text is the same picture moved and cut at the edges.
TEST(Font, ClipsAtEveryEdgeAndDrawsTheSameAnywhere) {
  auto font = MustCreate(32, 6);
  ASSERT_NE(font, nullptr);
  const std::string text = "ムゾラキ成績";
  constexpr int kRefX = 40;
  constexpr int kRefY = 40;
  // Wide enough that the reference itself is not cut: six glyphs of about 32 px starting at 40 end
  // near column 232 of 400.
  const Canvas reference = Drawn(*font, 400, 120, kRefX, kRefY, text);
  const Ink referenceInk = InkOn(reference);
  ASSERT_GT(referenceInk.pixels, 0);
  ASSERT_GT(referenceInk.right, 100) << "the text is wider than the small canvas below";

  constexpr int kWidth = 100;
  constexpr int kHeight = 24;
  struct Case {
    int x;
    int y;
  };
  // At (99, -31) only the last column and the cell's bottom row are still on the canvas. With x at
  // 100, y at 24 or y at -32 the cell lies just outside, and nothing may be drawn.
  const Case cases[] = {
      {0, 0},    {-17, 0},  {0, -11},    {-17, -11},   {70, 0},    {0, 10},  {70, 10},
      {-150, 5}, {99, -31}, {kWidth, 0}, {0, kHeight}, {-200, -5}, {5, -32}, {-3, 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "at (" << c.x << ", " << c.y << ")");
    const Canvas clipped = Drawn(*font, kWidth, kHeight, c.x, c.y, text);
    int mismatches = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        // Finds the same spot of the text in the reference. For text drawn at (-17, 0), pixel (0,
        // 0) of the small canvas matches (57, 40) there. With x at 100, column 0 maps to -60,
        // which is off the reference, so plain paper is expected.
        const int rx = x - c.x + kRefX;
        const int ry = y - c.y + kRefY;
        const bool inside = rx >= 0 && rx < reference.Width() && ry >= 0 && ry < reference.Height();
        const Colour expected = inside ? reference.Pixel(rx, ry) : kPaper;
        if (clipped.Pixel(x, y) != expected) ++mismatches;
      }
    }
    EXPECT_EQ(mismatches, 0);
  }
}

TEST(Font, FarOffTheCanvasDrawsNothing) {
  auto font = MustCreate(64, 6);
  ASSERT_NE(font, nullptr);
  struct Case {
    int x;
    int y;
  };
  // Near the limits of int, adding an advance or a glyph offset would overflow: from INT_MAX - 10
  // one 64 px step is already too far. The last two rows are near misses, a cell whose bottom row
  // is -1 and one that starts just past the corner of the 50 by 40 canvas.
  const Case cases[] = {
      {INT_MAX, 0},      {INT_MIN, 0},  {0, INT_MAX}, {0, INT_MIN}, {INT_MIN, INT_MIN}, {INT_MAX - 10, INT_MAX - 10},
      {INT_MIN + 5, 10}, {-100000, 10}, {50, -64},    {50, 40}};
  for (const Case& c : cases) {
    EXPECT_EQ(InkOn(Drawn(*font, 50, 40, c.x, c.y, "ムゾラキムゾラキ")).pixels, 0) << c.x << ", " << c.y;
  }
}

TEST(Font, ThickerInksMorePixels) {
  for (const int size : {16, 32, 64}) {
    auto bold = MustCreate(size, 6);
    auto light = MustCreate(size, 3);
    ASSERT_TRUE(bold && light);
    const int boldPixels = InkOn(Drawn(*bold, size * 6, size * 2, 4, 4, "ムゾラキ")).pixels;
    const int lightPixels = InkOn(Drawn(*light, size * 6, size * 2, 4, 4, "ムゾラキ")).pixels;
    // Asks for more than a tenth extra, so a few stray pixels would not pass for weight: 1000
    // light pixels need at least 1101 bold ones.
    EXPECT_GT(boldPixels, lightPixels + lightPixels / 10) << size << " px";
  }
}

TEST(Font, SkipsBrokenBytesAndDrawsNothingForNoText) {
  auto font = MustCreate(16, 6);
  ASSERT_NE(font, nullptr);
  const std::string buffer = "ム\xe3\x83\xa0";  // "ムム", of which only the first and a cut-off half are drawn
  struct Case {
    const char* what;
    std::string_view broken;
    std::string_view clean;
  };
  // Each broken text must give the same picture as its clean one, so a dropped byte leaves neither
  // a gap nor a replacement glyph. Some literals are split because a hex escape takes in every hex
  // digit after it, and a following b would become part of the escape.
  const Case cases[] = {
      {"empty", "", ""},
      {"nothing but broken bytes", "\xff\xfe\x80\xc0", ""},
      {"bytes that never start a character", "ム\xff\xfeゾ", "ムゾ"},
      {"overlong",
       "a\xc0\xaf"
       "b",
       "ab"},
      {"surrogate",
       "a\xed\xa0\x80"
       "b",
       "ab"},
      {"cut short at the end", "ム\xe3\x83", "ム"},
      {"cut short by the view", std::string_view(buffer).substr(0, 5), "ム"},
  };
  for (const Case& c : cases) {
    const Canvas broken = Drawn(*font, 80, 20, 2, 2, c.broken);
    const Canvas clean = Drawn(*font, 80, 20, 2, 2, c.clean);
    // Both canvases are 80 by 20, so the second range is as long as the first, as this form of
    // std::equal requires.
    EXPECT_TRUE(std::equal(broken.Pixels().begin(), broken.Pixels().end(), clean.Pixels().begin())) << c.what;
  }
}

TEST(Font, RefusesSizesNoTextCouldHave) {
  // Zero, negative and huge sizes come back as null and are not clamped to a size nobody asked
  // for.
  for (const int size : {0, -1, INT_MIN, 1025, INT_MAX}) EXPECT_EQ(Font::Create(size, 6), nullptr) << size;
}

TEST(Font, TakesAnyThickness) {
  // A thickness is never a reason to refuse, unlike a size: even the ends of int give a font that
  // leaves ink.
  for (const int thickness : {INT_MIN, -1, 0, 1, 9, 10, INT_MAX}) {
    auto font = Font::Create(16, thickness);
    ASSERT_NE(font, nullptr) << thickness;
    EXPECT_GT(InkOn(Drawn(*font, 40, 20, 2, 2, "ム")).pixels, 0) << thickness;
  }
}

// Stop releases the library, possibly while a font still exists; a later start gets it back.
TEST(Font, OutlivesAndSurvivesReleaseOfTheLibrary) {
  auto before = MustCreate(32, 6);
  ASSERT_NE(before, nullptr);
  const Canvas first = Drawn(*before, 200, 40, 3, 3, "はじめる");
  platform::ReleaseFontLibrary();
  const Canvas afterRelease = Drawn(*before, 200, 40, 3, 3, "はじめる再");  // new glyphs still render
  before.reset();
  platform::ReleaseFontLibrary();  // nothing left open: frees at once

  auto again = MustCreate(32, 6);
  ASSERT_NE(again, nullptr);
  const Canvas second = Drawn(*again, 200, 40, 3, 3, "はじめる再");
  // The two canvases come from fonts created before and after the library was let go, so equal
  // pixels show that the same face and settings are found again.
  EXPECT_TRUE(std::equal(afterRelease.Pixels().begin(), afterRelease.Pixels().end(), second.Pixels().begin()));
  const Canvas third = Drawn(*again, 200, 40, 3, 3, "はじめる");
  EXPECT_TRUE(std::equal(first.Pixels().begin(), first.Pixels().end(), third.Pixels().begin()));
}

// Which face is chosen, with fontconfig shown only the fonts of a scratch directory.
class FaceChoice : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/teperino-faces-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    directory_ = pattern;
  }
  void TearDown() override {
    // The variable goes before the release, so that the next load reads the machine's own setup.
    // Without the release, later tests would go on with the scratch directory's fonts.
    unsetenv("FONTCONFIG_FILE");
    platform::ReleaseFontLibrary();
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }

  // Links the installed files under the given names, then starts fontconfig afresh on them alone.
  void OnlyFonts(const std::vector<std::pair<std::string, std::string>>& links) {
    const std::filesystem::path fonts = directory_ / "fonts";
    std::filesystem::create_directory(fonts);
    for (const auto& [name, target] : links) {
      // A link can be made to a file that does not exist, and fontconfig would then just find no
      // font there. This check tells a missing package from a wrong choice of face.
      ASSERT_TRUE(std::filesystem::exists(target)) << target << ": is fonts-ipafont-gothic installed?";
      std::filesystem::create_symlink(target, fonts / name);
    }
    const std::filesystem::path config = directory_ / "fonts.conf";
    // The unnamed stream is destroyed at the end of this statement, which writes out and closes
    // the file before fontconfig reads it. The cache goes to the scratch directory as well and is
    // removed with it.
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << fonts.string() << "</dir><cachedir>"
                          << (directory_ / "cache").string() << "</cachedir></fontconfig>\n";
    // fontconfig looks at FONTCONFIG_FILE while it loads its configuration, so the new path has no
    // effect on tables that are already in memory.
    platform::ReleaseFontLibrary();
    setenv("FONTCONFIG_FILE", config.c_str(), 1);
  }

  // Both strings end in the same bar, so equal right edges mean that i and m advance alike, which
  // they do not in a proportional face.
  static bool FixedPitch(Font& font) {
    const auto width = [&](const char* text) { return InkOn(Drawn(font, 200, 40, 2, 2, text)).right; };
    return width("ii|") == width("mm|");
  }

  std::filesystem::path directory_;
};

// The two gothics differ in pitch, and so do the two Latin faces, so FixedPitch can tell which one
// of a pair was chosen.
constexpr const char* kFixedGothic = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
constexpr const char* kProportionalGothic = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";
constexpr const char* kLatinSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kLatinMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

TEST_F(FaceChoice, NoFontsAtAllMeansNoFontAndSaysSoOnce) {
  OnlyFonts({});
  testing::internal::CaptureStderr();
  EXPECT_EQ(Font::Create(16, 6), nullptr);
  // A second size is asked for to show that the message is not repeated. The tests below expect it
  // again after OnlyFonts releases the library, so when they share a process the mark that it was
  // said must not outlast a release.
  EXPECT_EQ(Font::Create(30, 3), nullptr);
  const std::string said = testing::internal::GetCapturedStderr();
  // Counts line ends, so the message has to be one line that ends in a newline.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("fonts-ipafont-gothic"), std::string::npos) << said;
}

// Without Japanese the score's digits must still show, in whatever face there is; the player is told once.
TEST_F(FaceChoice, WithoutJapaneseDrawsWithTheBestFaceAndSaysWhichPackageIsMissing) {
  OnlyFonts({{"sans.ttf", kLatinSans}, {"mono.ttf", kLatinMono}});
  testing::internal::CaptureStderr();
  auto score = Font::Create(30, 3);
  auto menu = Font::Create(32, 6);
  const std::string said = testing::internal::GetCapturedStderr();
  ASSERT_NE(score, nullptr);
  ASSERT_NE(menu, nullptr);
  EXPECT_GT(InkOn(Drawn(*score, 200, 40, 2, 2, "0123456789")).pixels, 0);
  EXPECT_TRUE(FixedPitch(*score)) << "the fixed-pitch face comes first";
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("no Japanese font"), std::string::npos) << said;
  EXPECT_NE(said.find("fonts-ipafont-gothic"), std::string::npos) << said;
  EXPECT_NE(said.find("DejaVu Sans Mono"), std::string::npos) << said;
}

TEST_F(FaceChoice, AJapaneseFaceIsTakenSilently) {
  // Both faces are fixed-pitch, so the choice rests on Japanese coverage alone.
  OnlyFonts({{"mono.ttf", kLatinMono}, {"fixed.ttf", kFixedGothic}});
  testing::internal::CaptureStderr();
  auto font = Font::Create(32, 6);
  const std::string said = testing::internal::GetCapturedStderr();
  ASSERT_NE(font, nullptr);
  EXPECT_GT(InkOn(Drawn(*font, 200, 40, 2, 2, "ムゾラキ")).pixels, 0);
  EXPECT_EQ(said, "");
}

// A face file cut short (a download or a copy that stopped): fontconfig passes it over, so the player is
// told once that there is no Japanese face, never left with blank text and no word. (Where the game opens
// its own face without fontconfig, the Windows checks cut it short under Wine.)
TEST_F(FaceChoice, AFaceCutShortIsToldAndNotUsed) {
  const std::filesystem::path cut = directory_ / "cut.ttf";
  std::filesystem::copy_file(kFixedGothic, cut);
  // Works on a copy, so the installed font stays whole. Nine tenths are kept: the start of the
  // file is intact and only its end is missing.
  std::filesystem::resize_file(cut, std::filesystem::file_size(cut) * 9 / 10);
  OnlyFonts({{"fixed.ttf", cut.string()}});
  testing::internal::CaptureStderr();
  // No other face is linked, so there is nothing to fall back on and the result is null.
  EXPECT_EQ(Font::Create(32, 6), nullptr);
  EXPECT_EQ(Font::Create(16, 6), nullptr);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("no Japanese font"), std::string::npos) << said;
}

TEST_F(FaceChoice, PrefersTheFixedPitchGothicOverAFaceThatMerelyCoversJapanese) {
  // Named so that the proportional face comes first by file name.
  OnlyFonts({{"a-proportional.ttf", kProportionalGothic}, {"b-fixed.ttf", kFixedGothic}});
  auto font = Font::Create(32, 6);
  ASSERT_NE(font, nullptr);
  // Both faces cover Japanese, so the pitch is what shows which of them was taken.
  EXPECT_TRUE(FixedPitch(*font));
}

// The font list read ahead (while the window opens) is the one the lookup then uses, told nothing; one begun
// and never looked up in is ended by the release (the sanitizers' leak check).
TEST_F(FaceChoice, TheFontListReadAheadIsTheOneLookedUp) {
  OnlyFonts({{"mono.ttf", kLatinMono}, {"fixed.ttf", kFixedGothic}});
  platform::PrepareFontLibrary();
  platform::PrepareFontLibrary();  // a second call begins nothing more
  testing::internal::CaptureStderr();
  auto font = Font::Create(32, 6);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_NE(font, nullptr);
  EXPECT_TRUE(FixedPitch(*font)) << "the Japanese Gothic, as without reading ahead";
  EXPECT_GT(InkOn(Drawn(*font, 200, 40, 2, 2, "ムゾラキ")).pixels, 0);
  font.reset();
  platform::ReleaseFontLibrary();
  platform::PrepareFontLibrary();
  platform::ReleaseFontLibrary();
}

TEST_F(FaceChoice, FallsBackToAnyFaceCoveringJapanese) {
  OnlyFonts({{"proportional.ttf", kProportionalGothic}});
  auto font = Font::Create(32, 6);
  ASSERT_NE(font, nullptr);
  EXPECT_FALSE(FixedPitch(*font));
  EXPECT_GT(InkOn(Drawn(*font, 200, 40, 2, 2, "ムゾラキ")).pixels, 0);
}

}  // namespace
