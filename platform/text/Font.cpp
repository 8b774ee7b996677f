// Text drawing: each glyph rendered once per font as single-colour runs, then laid down as canvas spans.
#include "platform/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "platform/text/FontFace.h"
#include "platform/text/Utf8.h"

namespace platform {

namespace {

constexpr int kBoldWeight = 600;  // from here on a lighter face is thickened
constexpr int kMinThickness = 1;
constexpr int kMaxThickness = 9;
constexpr int kMaxCellHeight = 1024;  // twice the screen: anything larger is a mistake, not text
constexpr FT_Pos kOnePixel = 64;      // FreeType's 26.6 fixed point

// A row of set pixels, relative to the pen position and the top of the character cell.
struct GlyphRun {
  int dx = 0;
  int row = 0;
  int length = 0;
};

struct Glyph {
  int advance = 0;
  std::vector<GlyphRun> runs;
  int inkLeft = 0;  // the runs' columns, relative to the pen
  int inkRight = 0;
};

bool BitSet(const unsigned char* line, int column) { return (line[column >> 3] & (0x80 >> (column & 7))) != 0; }

// Runs of the rendered bitmap, cut to the cell's rows: the cell is the glyph's box, as the game expects.
void CollectRuns(const FT_GlyphSlotRec& slot, int ascent, int cellHeight, std::vector<GlyphRun>& runs) {
  const FT_Bitmap& bitmap = slot.bitmap;
  const int rows = static_cast<int>(bitmap.rows);
  const int width = static_cast<int>(bitmap.width);
  const int pitch = bitmap.pitch;
  for (int r = 0; r < rows; ++r) {
    const int cellRow = ascent - slot.bitmap_top + r;
    if (cellRow < 0 || cellRow >= cellHeight) continue;
    const int lineIndex = pitch >= 0 ? r : rows - 1 - r;
    const unsigned char* line = bitmap.buffer + static_cast<std::ptrdiff_t>(lineIndex) * std::abs(pitch);
    for (int column = 0; column < width;) {
      if (!BitSet(line, column)) {
        ++column;
        continue;
      }
      const int start = column;
      while (column < width && BitSet(line, column)) ++column;
      runs.push_back({slot.bitmap_left + start, cellRow, column - start});
    }
  }
}

}  // namespace

struct Font::Impl {
  FacePtr face;
  int cellHeight = 0;
  int ascent = 0;
  FT_Pos emboldenStrength = 0;  // 26.6; 0 when the face already has the weight
  std::unordered_map<char32_t, Glyph> glyphs;

  const Glyph& GlyphFor(char32_t codePoint);
};

const Glyph& Font::Impl::GlyphFor(char32_t codePoint) {
  auto found = glyphs.find(codePoint);
  if (found != glyphs.end()) return found->second;
  Glyph& glyph = glyphs[codePoint];
  FT_Face ftFace = face.get();
  // Outlines only: hinted for single-colour output, so every size and weight is drawn the same way.
  const FT_UInt index = FT_Get_Char_Index(ftFace, codePoint);
  if (FT_Load_Glyph(ftFace, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO) != 0) return glyph;
  FT_GlyphSlot slot = ftFace->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return glyph;
  FT_Pos advance = slot->advance.x;
  if (emboldenStrength > 0) {
    FT_Outline_Embolden(&slot->outline, emboldenStrength);
    advance += emboldenStrength;
  }
  glyph.advance = static_cast<int>((advance + kOnePixel / 2) / kOnePixel);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return glyph;
  CollectRuns(*slot, ascent, cellHeight, glyph.runs);
  for (const GlyphRun& run : glyph.runs) {
    glyph.inkLeft = std::min(glyph.inkLeft, run.dx);
    glyph.inkRight = std::max(glyph.inkRight, run.dx + run.length);
  }
  return glyph;
}

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::Create(int size, int thickness) {
  if (size <= 0 || size > kMaxCellHeight) return nullptr;
  const int weight = std::clamp(thickness, kMinThickness, kMaxThickness) * 100;
  OpenedFace opened = OpenJapaneseFace(weight);
  if (!opened.face) return nullptr;
  FT_Face face = opened.face.get();
  // The size is the height of the whole character cell, ascender to descender.
  FT_Size_RequestRec request{FT_SIZE_REQUEST_TYPE_CELL, 0, static_cast<FT_Long>(size) * kOnePixel, 0, 0};
  if (FT_Request_Size(face, &request) != 0) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->cellHeight = size;
  const long cell = static_cast<long>(face->ascender) - face->descender;
  impl->ascent = cell > 0 ? static_cast<int>((static_cast<long>(face->ascender) * size + cell / 2) / cell) : size;
  if (weight >= kBoldWeight && opened.weight < kBoldWeight) {
    // FreeType's own synthetic bold strength (a 24th of the em), at least a pixel so small text shows it.
    impl->emboldenStrength =
        std::max<FT_Pos>(kOnePixel, static_cast<FT_Pos>(face->size->metrics.y_ppem) * kOnePixel / 24);
  }
  impl->face = std::move(opened.face);
  return std::unique_ptr<Font>(new Font(std::move(impl)));
}

void Font::Draw(Canvas& canvas, int x, int y, std::string_view text, Colour colour,
                const std::function<void(const GlyphBox&)>& drawn) {
  const long long width = canvas.Width();
  const long long height = canvas.Height();
  const long long top = y;
  if (top >= height || top + impl_->cellHeight <= 0) return;
  long long pen = x;
  for (std::size_t pos = 0; pos < text.size();) {
    const auto codePoint = NextCodePoint(text, pos);
    if (!codePoint) continue;
    // Nothing further right can reach back into the canvas: bearings are far smaller than a cell.
    if (pen >= width + impl_->cellHeight) break;
    const Glyph& glyph = impl_->GlyphFor(*codePoint);
    if (drawn) {
      const auto left = static_cast<int>(pen + glyph.inkLeft);
      drawn({left, y, static_cast<int>(pen + std::max(glyph.inkRight, glyph.advance)), y + impl_->cellHeight});
    }
    for (const GlyphRun& run : glyph.runs) {
      const long long runX = pen + run.dx;
      const long long runY = top + run.row;
      if (runY < 0 || runY >= height || runX >= width || runX + run.length <= 0) continue;
      const long long left = std::max(runX, 0LL);
      canvas.FillSpan(static_cast<int>(left), static_cast<int>(runY), static_cast<int>(runX + run.length - left),
                      colour);
    }
    pen += glyph.advance;
  }
}

}  // namespace platform
