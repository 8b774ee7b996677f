#pragma once
// Which face file draws the game's text. On Linux fontconfig chooses among the installed fonts
// (FaceLookupFontconfig.cpp); in the browser and on Windows it is the one face the game carries
// (FaceLookupBundled.cpp).
#include <optional>
#include <string>

namespace platform {

inline constexpr int kRegularWeight = 400;

struct FaceFile {
  std::string path;
  int index = 0;
  int weight = kRegularWeight;  // the face's own weight, 100 (thin) to 900 (black)
  std::string family;
  bool coversJapanese = true;
};

// The face for this weight, looked up once and kept; empty when there is none. Says once on stderr when the
// face cannot draw Japanese.
const std::optional<FaceFile>& FindFaceFile(int weight);

// The face file the game carries, where it carries one (the page, Windows); empty where the system's
// fonts are looked up.
std::string CarriedFacePath();

// Begins reading the system's font list (a few milliseconds) on a thread of its own, so that the first lookup
// finds it read; nothing where the game carries its face.
void BeginFaceLookup();

// Forgets every lookup and releases what the lookup holds.
void ReleaseFaceLookup();

}  // namespace platform
