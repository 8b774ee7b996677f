// The face file through fontconfig: the desktop's own fonts, by family, language and spacing.
#include <fontconfig/fontconfig.h>
#include <pthread.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "platform/system/Warning.h"
#include "platform/text/FaceLookup.h"

namespace platform {

namespace {

// The face the game was drawn with, then fixed-pitch Japanese Gothic faces Linux ships.
constexpr std::array<const char*, 5> kPreferredFamilies = {"ＭＳ ゴシック", "IPAGothic", "VL Gothic", "TakaoGothic",
                                                           "Noto Sans Mono CJK JP"};

// The font list read ahead, while the window opens; taken by the first lookup.
struct FontListReading {
  pthread_t thread{};
  bool running = false;
  FcConfig* config = nullptr;
};

struct LookupState {
  FcConfig* config = nullptr;
  bool toldOfMissingFace = false;
  std::map<int, std::optional<FaceFile>> faceByWeight;
  FontListReading reading;
};

LookupState& State() {
  static LookupState state;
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
void TellOfMissingFace(LookupState& state, const std::optional<FaceFile>& face) {
  if (state.toldOfMissingFace || (face && face->coversJapanese)) return;
  state.toldOfMissingFace = true;
  const std::string drawnWith = face ? "drawing text with " + face->family : "no text can be drawn";
  WarnLine("no Japanese font found (" + drawnWith + "); install fonts-ipafont-gothic");
}

void* ReadFontList(void* reading) {
  static_cast<FontListReading*>(reading)->config = FcInitLoadConfigAndFonts();
  return nullptr;
}

// The list read ahead, once its thread is done; nullptr when none was read ahead.
FcConfig* TakeReadList(FontListReading& reading) {
  if (!reading.running) return nullptr;
  pthread_join(reading.thread, nullptr);
  reading.running = false;
  return std::exchange(reading.config, nullptr);
}

const std::optional<FaceFile>& FaceFor(LookupState& state, int weight) {
  auto found = state.faceByWeight.find(weight);
  if (found != state.faceByWeight.end()) return found->second;
  if (state.config == nullptr) state.config = TakeReadList(state.reading);
  if (state.config == nullptr) state.config = FcInitLoadConfigAndFonts();
  std::optional<FaceFile> face;
  if (state.config != nullptr) face = FindFace(state.config, weight);
  TellOfMissingFace(state, face);
  return state.faceByWeight.emplace(weight, std::move(face)).first->second;
}

}  // namespace

const std::optional<FaceFile>& FindFaceFile(int weight) { return FaceFor(State(), weight); }

std::string CarriedFacePath() { return ""; }

void BeginFaceLookup() {
  LookupState& state = State();
  if (state.config != nullptr || state.reading.running) return;
  // Without a thread the first lookup reads the list itself.
  state.reading.running = pthread_create(&state.reading.thread, nullptr, ReadFontList, &state.reading) == 0;
}

void ReleaseFaceLookup() {
  LookupState& state = State();
  if (FcConfig* unused = TakeReadList(state.reading)) FcConfigDestroy(unused);
  state.faceByWeight.clear();
  state.toldOfMissingFace = false;
  // Only our own configuration goes. Never FcFini: other users of fontconfig in this process (the
  // window's decorations draw their title with it) may still hold its caches.
  if (state.config != nullptr) FcConfigDestroy(state.config);
  state.config = nullptr;
}

}  // namespace platform
