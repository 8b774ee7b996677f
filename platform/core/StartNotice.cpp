/*
 * Builds the message for a start with missing pictures, an unusable face or both, and returns an
 * empty string when there is neither. Each problem adds its own paragraph, and the closing advice
 * follows in English and Japanese. Paths and picture names pass through OneLine, while the caption
 * and program name go in as given.
 */
#include "platform/core/StartNotice.h"

#include <string>

#include "platform/core/MessageText.h"

namespace platform {

namespace {

constexpr std::size_t kShownPathBytes = 400;   // a deep folder's path, whole where it can be
constexpr std::size_t kShownNamesBytes = 400;  // all 29 pictures' names fit

}  // namespace

std::string StartNotice(const StartFindings& findings, std::string_view caption, std::string_view program) {
  // With nothing asked, 0 < 0 is false, so no pictures are reported missing.
  const bool somePictures = findings.picturesLoaded < findings.picturesAsked;
  const bool noFace = !findings.unusableFace.empty();
  if (!somePictures && !noFace) return "";
  const std::string name(caption);
  std::string text;
  if (somePictures && findings.picturesLoaded == 0) {
    text += name + " cannot find its pictures. It looked in:\n";
  } else if (somePictures) {
    // With 29 asked and 27 loaded this reads "could not load 2 of its 29 pictures".
    text += name + " could not load " + std::to_string(findings.picturesAsked - findings.picturesLoaded) + " of its " +
            std::to_string(findings.picturesAsked) + " pictures. It looked in:\n";
  }
  if (somePictures) {
    std::string names;
    // Joined first and cut afterwards, so the limit holds for the whole list and not for each
    // name.
    for (const std::string& missing : findings.missingPictures) names += (names.empty() ? "" : ", ") + missing;
    text += OneLine(findings.picturesLookedIn, kShownPathBytes) + "\n";
    if (!names.empty()) text += "for " + OneLine(names, kShownNamesBytes) + "\n";
    text += "\n";
  }
  if (noFace) {
    text += name + " cannot draw its text with its font:\n" + OneLine(findings.unusableFace, kShownPathBytes) + "\n\n";
  }
  // The Japanese sentence gives the same instruction: extract the whole folder, then start the
  // program inside it.
  text += "Extract the whole folder, then start " + std::string(program) + " from it. " + name +
          " plays on meanwhile, without what is missing.\n\n"
          "フォルダーをまるごと展開してから、その中の " +
          std::string(program) + " を起動してください。";
  return text;
}

}  // namespace platform
