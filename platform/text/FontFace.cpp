// Face lookup through fontconfig and the FreeType library shared by every font.
// The state lives until ReleaseFontLibrary; the library itself goes once its last face has gone.
#include "platform/text/FontFace.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "platform/text/Font.h"

namespace platform {

namespace {

// The face the game was drawn with, then fixed-pitch Japanese Gothic faces Linux ships.
constexpr std::array<const char*, 5> kPreferredFamilies = {"ＭＳ ゴシック", "IPAGothic", "VL Gothic",
                                                           "TakaoGothic", "Noto Sans Mono CJK JP"};
constexpr int kRegularWeight = 400;

struct FaceFile {
  std::string path;
  int index = 0;
  int weight = kRegularWeight;
  std::string family;
  bool coversJapanese = true;
};

struct FontState {
  FT_Library library = nullptr;
  FcConfig* config = nullptr;
  int openFaces = 0;
  bool freeWhenUnused = false;  // released while fonts were still alive
  bool toldOfMissingFace = false;
  std::map<int, std::optional<FaceFile>> faceByWeight;
};

FontState& State() {
  static FontState state;
  return state;
}

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
struct ObjectSetDeleter {
  void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};
struct LangSetDeleter {
  void operator()(FcLangSet* set) const { FcLangSetDestroy(set); }
};

int OpenTypeWeight(const FcPattern& font) {
  FcValue value;
  if (FcPatternGet(&font, FC_WEIGHT, 0, &value) != FcResultMatch) return kRegularWeight;
  double weight = kRegularWeight;
  if (value.type == FcTypeInteger) {
    weight = FcWeightToOpenTypeDouble(value.u.i);
  } else if (value.type == FcTypeDouble) {
    weight = FcWeightToOpenTypeDouble(value.u.d);
  } else if (value.type == FcTypeRange) {
    // A variable face opens at its default instance, which is regular where the range allows.
    double begin = 0;
    double end = 0;
    if (FcRangeGetDouble(value.u.r, &begin, &end)) {
      weight = std::clamp(static_cast<double>(kRegularWeight), FcWeightToOpenTypeDouble(begin),
                          FcWeightToOpenTypeDouble(end));
    }
  }
  return weight > 0 ? static_cast<int>(weight + 0.5) : kRegularWeight;
}

// Among the outline faces matching the pattern, the closest in weight; ties go to the first file by name,
// so that every run picks the same face.
std::optional<FaceFile> ClosestInWeight(FcConfig* config, FcPattern* pattern, int weight) {
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(
      FcObjectSetBuild(FC_FILE, FC_INDEX, FC_WEIGHT, FC_SPACING, FC_FAMILY, static_cast<char*>(nullptr)));
  std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(config, pattern, objects.get()));
  if (!fonts) return std::nullopt;
  std::optional<FaceFile> best;
  for (int i = 0; i < fonts->nfont; ++i) {
    const FcPattern& font = *fonts->fonts[i];
    FcChar8* file = nullptr;
    if (FcPatternGetString(&font, FC_FILE, 0, &file) != FcResultMatch) continue;
    int index = 0;
    FcPatternGetInteger(&font, FC_INDEX, 0, &index);
    FcChar8* family = nullptr;
    FcPatternGetString(&font, FC_FAMILY, 0, &family);
    FaceFile candidate{reinterpret_cast<const char*>(file), index, OpenTypeWeight(font),
                       family != nullptr ? reinterpret_cast<const char*>(family) : "", true};
    if (!best || std::make_tuple(std::abs(candidate.weight - weight), candidate.path, candidate.index) <
                     std::make_tuple(std::abs(best->weight - weight), best->path, best->index)) {
      best = std::move(candidate);
    }
  }
  return best;
}

std::unique_ptr<FcPattern, PatternDeleter> JapanesePattern() {
  std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
  std::unique_ptr<FcLangSet, LangSetDeleter> japanese(FcLangSetCreate());
  FcLangSetAdd(japanese.get(), reinterpret_cast<const FcChar8*>("ja"));
  FcPatternAddLangSet(pattern.get(), FC_LANG, japanese.get());
  return pattern;
}

std::optional<FaceFile> FindFace(FcConfig* config, int weight) {
  for (const char* family : kPreferredFamilies) {
    std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    if (auto found = ClosestInWeight(config, pattern.get(), weight)) return found;
  }
  // Fixed pitch: CJK faces call themselves dual-width, with half-width Latin beside full-width kana.
  for (const int spacing : {FC_DUAL, FC_MONO}) {
    auto pattern = JapanesePattern();
    FcPatternAddInteger(pattern.get(), FC_SPACING, spacing);
    if (auto found = ClosestInWeight(config, pattern.get(), weight)) return found;
  }
  auto pattern = JapanesePattern();
  if (auto found = ClosestInWeight(config, pattern.get(), weight)) return found;
  // No Japanese at all: the best face there is still draws the score's digits. Fixed pitch first.
  for (const bool mono : {true, false}) {
    std::unique_ptr<FcPattern, PatternDeleter> any(FcPatternCreate());
    if (mono) FcPatternAddInteger(any.get(), FC_SPACING, FC_MONO);
    if (auto found = ClosestInWeight(config, any.get(), weight)) {
      found->coversJapanese = false;
      return found;
    }
  }
  return std::nullopt;
}

// Once a run: text without Japanese is the likely sight, and the player should know why and what to do.
void TellOfMissingFace(FontState& state, const std::optional<FaceFile>& face) {
  if (state.toldOfMissingFace || (face && face->coversJapanese)) return;
  state.toldOfMissingFace = true;
  const std::string drawnWith = face ? "drawing text with " + face->family : "no text can be drawn";
  std::fprintf(stderr, "%s: no Japanese font found (%s); install fonts-ipafont-gothic\n",
               program_invocation_short_name, drawnWith.c_str());
}

const std::optional<FaceFile>& FaceFor(FontState& state, int weight) {
  auto found = state.faceByWeight.find(weight);
  if (found != state.faceByWeight.end()) return found->second;
  if (state.config == nullptr) state.config = FcInitLoadConfigAndFonts();
  std::optional<FaceFile> face;
  if (state.config != nullptr) face = FindFace(state.config, weight);
  TellOfMissingFace(state, face);
  return state.faceByWeight.emplace(weight, std::move(face)).first->second;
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
  const std::optional<FaceFile>& file = FaceFor(state, weight);
  if (!file) return {};
  if (state.library == nullptr && FT_Init_FreeType(&state.library) != 0) {
    state.library = nullptr;
    return {};
  }
  state.freeWhenUnused = false;
  FT_Face face = nullptr;
  if (FT_New_Face(state.library, file->path.c_str(), file->index, &face) != 0) return {};
  ++state.openFaces;
  return {FacePtr(face), file->weight};
}

void ReleaseFontLibrary() {
  FontState& state = State();
  state.faceByWeight.clear();
  state.toldOfMissingFace = false;
  if (state.config != nullptr) {
    // Every pattern and font set of ours is gone by now, so fontconfig can drop its caches too.
    FcConfigDestroy(state.config);
    state.config = nullptr;
    FcFini();
  }
  if (state.library == nullptr) return;
  if (state.openFaces == 0) {
    FreeLibrary(state);
  } else {
    state.freeWhenUnused = true;
  }
}

}  // namespace platform
