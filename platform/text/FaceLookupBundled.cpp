// The face file in the browser: the page carries one Japanese Gothic face in its data, cut to the
// characters the game draws, at a fixed path. There is nothing to choose from.
#include "platform/text/FaceLookup.h"

#include <sys/stat.h>

#include <cstdio>
#include <map>

namespace platform {

namespace {

constexpr const char* kBundledFace = "/フォント/teperino-gothic.ttf";
constexpr const char* kBundledFamily = "Teperino Gothic";

struct LookupState {
  bool toldOfMissingFace = false;
  std::map<int, std::optional<FaceFile>> faceByWeight;
};

LookupState& State() {
  static LookupState state;
  return state;
}

std::optional<FaceFile> BundledFace() {
  struct stat facts{};
  if (stat(kBundledFace, &facts) != 0 || !S_ISREG(facts.st_mode)) return std::nullopt;
  // The face is a regular weight; every weight asked for is drawn from it, as on a desktop with only it.
  return FaceFile{kBundledFace, 0, kRegularWeight, kBundledFamily, true};
}

}  // namespace

void PrepareFaceFile(int) {}  // one stat: nothing worth a head start

const std::optional<FaceFile>& FindFaceFile(int weight) {
  LookupState& state = State();
  auto found = state.faceByWeight.find(weight);
  if (found != state.faceByWeight.end()) return found->second;
  std::optional<FaceFile> face = BundledFace();
  if (!face && !state.toldOfMissingFace) {
    state.toldOfMissingFace = true;
    std::fprintf(stderr, "teperino: the page's data holds no font (%s); no text can be drawn\n", kBundledFace);
  }
  return state.faceByWeight.emplace(weight, std::move(face)).first->second;
}

void ReleaseFaceLookup() {
  LookupState& state = State();
  state.faceByWeight.clear();
  state.toldOfMissingFace = false;
}

}  // namespace platform
