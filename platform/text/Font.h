#pragma once
// Text: the face lookup (FaceLookup.h) picks the face, FreeType renders single-colour glyphs.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/canvas/Colour.h"
#include "platform/text/GlyphBox.h"

namespace platform {

class Canvas;

class Font {
 public:
  // Size is the height of the character cell in pixels; weight is thickness x 100.
  // nullptr when no outline face can be found at all.
  static std::unique_ptr<Font> Create(int size, int thickness);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // UTF-8 text, top-left of the cell at (x, y), clipped, no wrapping; drawn, when given, sees each glyph's box.
  void Draw(Canvas& canvas, int x, int y, std::string_view text, Colour colour,
            const std::function<void(const GlyphBox&)>& drawn = {});

  struct Impl;

 private:
  explicit Font(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// Begins, in the background, what the first font waits for (the system's font list), so that it is ready by
// the time the start asks; the desktop calls it while its window opens, and ReleaseFontLibrary ends it.
void PrepareFontLibrary();

// Frees the shared FreeType and face lookup state; called at stop, after every Font is gone.
void ReleaseFontLibrary();

// The face file the game carries and could not find, or the face file it found but could not draw from;
// empty while the face is fine, or where the system's fonts simply lack Japanese (said on stderr).
const std::string& UnusableFace();

}  // namespace platform
