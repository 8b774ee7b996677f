// The FreeType library shared by every font; the face files come from FaceLookup.
// The library lives until ReleaseFontLibrary, or until its last face has gone after that.
#include "platform/text/FontFace.h"

#include FT_TRUETYPE_TABLES_H

#include <limits>
#include <optional>
#include <vector>

#include "platform/system/Files.h"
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
  std::string unusableFace;  // the face file no text could be drawn from, once found so
};

FontState& State() {
  static FontState state;
  return state;
}

// A face file cut short (a copy or a download that stopped) still opens, its outlines then failing one by
// one and its text blank: each table its directory names must lie inside the file. A collection's
// directories lie elsewhere, and are left to FreeType.
bool Whole(FT_Face face) {
  if (!FT_IS_SFNT(face)) return true;
  const auto word = [](const FT_Byte* at) {
    return (FT_ULong{at[0]} << 24) | (FT_ULong{at[1]} << 16) | (FT_ULong{at[2]} << 8) | at[3];
  };
  FT_Byte header[12];
  FT_ULong length = sizeof header;
  if (FT_Load_Sfnt_Table(face, 0, 0, header, &length) != 0) return false;
  const FT_ULong version = word(header);
  constexpr FT_ULong kTrueType = 0x00010000, kOpenType = 0x4F54544F, kApple = 0x74727565;  // "OTTO", "true"
  if (version != kTrueType && version != kOpenType && version != kApple) return true;
  const FT_ULong tables = (FT_ULong{header[4]} << 8) | header[5];
  std::vector<FT_Byte> records(tables * 16);
  length = static_cast<FT_ULong>(records.size());
  if (FT_Load_Sfnt_Table(face, 0, sizeof header, records.data(), &length) != 0) return false;
  const FT_ULong size = face->stream->size;
  for (FT_ULong i = 0; i < tables; ++i) {
    const FT_ULong offset = word(&records[i * 16 + 8]);
    const FT_ULong bytes = word(&records[i * 16 + 12]);
    if (offset > size || bytes > size - offset) return false;
  }
  return true;
}

void FreeLibrary(FontState& state) {
  FT_Done_FreeType(state.library);
  state.library = nullptr;
  state.freeWhenUnused = false;
}

}  // namespace

// The face's file lives as long as the face, which reads it in place.
void FaceDeleter::operator()(FT_Face face) const {
  FontState& state = State();
  std::unique_ptr<MappedFile> file(static_cast<MappedFile*>(face->generic.data));
  FT_Done_Face(face);
  file.reset();
  if (--state.openFaces == 0 && state.freeWhenUnused) FreeLibrary(state);
}

OpenedFace OpenJapaneseFace(int weight) {
  FontState& state = State();
  const std::optional<FaceFile>& file = FindFaceFile(weight);
  if (!file) {
    state.unusableFace = CarriedFacePath();
    return {};
  }
  if (state.library == nullptr && FT_Init_FreeType(&state.library) != 0) {
    state.library = nullptr;
    return {};
  }
  state.freeWhenUnused = false;
  // Mapped by the game's own file calls, not opened by FreeType's: those take a Windows path only up to
  // MAX_PATH, and a face unpacked deep in the user's folders would leave every text blank.
  std::unique_ptr<MappedFile> bytes = MappedFile::Open(file->path);
  FT_Face face = nullptr;
  const bool opened =
      bytes != nullptr && bytes->Size() <= std::numeric_limits<FT_Long>::max() &&
      FT_New_Memory_Face(state.library, bytes->Bytes(), static_cast<FT_Long>(bytes->Size()), file->index, &face) == 0;
  if (!opened || !Whole(face)) {
    if (opened) FT_Done_Face(face);
    // A face file that is there but cannot be read leaves every text blank: say which, once.
    if (!state.toldOfUnreadableFace) {
      state.toldOfUnreadableFace = true;
      WarnLine("face not loaded: " + file->path + (opened ? " is cut short or spoilt" : "") + "; no text can be drawn");
    }
    state.unusableFace = file->path;
    return {};
  }
  face->generic.data = bytes.release();
  ++state.openFaces;
  return {FacePtr(face), file->weight};
}

const std::string& UnusableFace() { return State().unusableFace; }

void PrepareFontLibrary() { BeginFaceLookup(); }

void ReleaseFontLibrary() {
  FontState& state = State();
  state.unusableFace.clear();
  ReleaseFaceLookup();
  if (state.library == nullptr) return;
  if (state.openFaces == 0) {
    FreeLibrary(state);
  } else {
    state.freeWhenUnused = true;
  }
}

}  // namespace platform
