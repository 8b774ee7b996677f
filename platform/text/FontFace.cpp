// The FreeType library shared by every font; the face files come from FaceLookup.
// The library lives until ReleaseFontLibrary, or until its last face has gone after that.
#include "platform/text/FontFace.h"

#include <optional>

#include "platform/system/Warning.h"
#include "platform/text/FaceLookup.h"
#include "platform/text/Font.h"

namespace platform {

namespace {

struct FontState {
  FT_Library library = nullptr;
  int openFaces = 0;
  bool freeWhenUnused = false;  // released while fonts were still alive
  bool toldOfUnreadableFace = false;
};

FontState& State() {
  static FontState state;
  return state;
}

void FreeLibrary(FontState& state) {
  FT_Done_FreeType(state.library);
  state.library = nullptr;
  state.freeWhenUnused = false;
}

}  // namespace

void FaceDeleter::operator()(FT_Face face) const {
  FontState& state = State();
  FT_Done_Face(face);
  if (--state.openFaces == 0 && state.freeWhenUnused) FreeLibrary(state);
}

OpenedFace OpenJapaneseFace(int weight) {
  FontState& state = State();
  const std::optional<FaceFile>& file = FindFaceFile(weight);
  if (!file) return {};
  if (state.library == nullptr && FT_Init_FreeType(&state.library) != 0) {
    state.library = nullptr;
    return {};
  }
  state.freeWhenUnused = false;
  FT_Face face = nullptr;
  if (FT_New_Face(state.library, file->path.c_str(), file->index, &face) != 0) {
    // A face file that is there but cannot be read leaves every text blank: say which, once.
    if (!state.toldOfUnreadableFace) {
      state.toldOfUnreadableFace = true;
      WarnLine("face not loaded: " + file->path + "; no text can be drawn");
    }
    return {};
  }
  ++state.openFaces;
  return {FacePtr(face), file->weight};
}

void ReleaseFontLibrary() {
  FontState& state = State();
  ReleaseFaceLookup();
  if (state.library == nullptr) return;
  if (state.openFaces == 0) {
    FreeLibrary(state);
  } else {
    state.freeWhenUnused = true;
  }
}

}  // namespace platform
