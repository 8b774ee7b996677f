// The face file where the game carries its own: one Japanese Gothic face cut to the characters the game
// draws, at the root of the page's data in the browser, beside the program on Windows. There is nothing
// to choose from.
#include <filesystem>
#include <map>
#include <string>

#include "platform/system/Files.h"
#include "platform/system/Program.h"
#include "platform/system/Warning.h"
#include "platform/text/FaceLookup.h"

namespace platform {

namespace {

// Where the build puts the face, relative to the program's folder.
constexpr const char* kBundledFace = TEPERINO_BUNDLED_FACE;
constexpr const char* kBundledFamily = "Teperino Gothic";

struct LookupState {
  bool toldOfMissingFace = false;
  std::map<int, std::optional<FaceFile>> faceByWeight;
};

LookupState& State() {
  static LookupState state;
  return state;
}

}  // namespace

// Beside the program's file; at the root where the program has no file of its own (the page).
std::string CarriedFacePath() {
  const std::filesystem::path program = ProgramPath();
  const std::u8string directory = program.empty() ? u8"/" : program.parent_path().generic_u8string() + u8"/";
  return std::string(directory.begin(), directory.end()) + kBundledFace;
}

namespace {

std::optional<FaceFile> BundledFace(const std::string& path) {
  if (!IsRegularFile(path)) return std::nullopt;
  // The face is a regular weight; every weight asked for is drawn from it, as on a desktop with only it.
  return FaceFile{path, 0, kRegularWeight, kBundledFamily, true};
}

}  // namespace

const std::optional<FaceFile>& FindFaceFile(int weight) {
  LookupState& state = State();
  auto found = state.faceByWeight.find(weight);
  if (found != state.faceByWeight.end()) return found->second;
  const std::string path = CarriedFacePath();
  std::optional<FaceFile> face = BundledFace(path);
  if (!face && !state.toldOfMissingFace) {
    state.toldOfMissingFace = true;
    WarnLine("the game's own font is missing (" + path + "); no text can be drawn");
  }
  return state.faceByWeight.emplace(weight, std::move(face)).first->second;
}

void BeginFaceLookup() {}

void ReleaseFaceLookup() {
  LookupState& state = State();
  state.faceByWeight.clear();
  state.toldOfMissingFace = false;
}

}  // namespace platform
