#pragma once
// The face behind every font: FaceLookup chooses the file, one FreeType library opens them all.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>

namespace platform {

struct FaceDeleter {
  void operator()(FT_Face face) const;
};
using FacePtr = std::unique_ptr<FT_FaceRec_, FaceDeleter>;

struct OpenedFace {
  FacePtr face;    // empty when no outline face at all could be found or opened
  int weight = 0;  // the face's own weight, 100 (thin) to 900 (black)
};

// "ＭＳ ゴシック" when installed, else a fixed-pitch Japanese Gothic face, else any face covering
// Japanese, else (saying so once on stderr) the best face there is; within the family, the style whose
// weight is closest to the one asked for.
OpenedFace OpenJapaneseFace(int weight);

}  // namespace platform
