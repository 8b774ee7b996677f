/*
 * Builds the text for a start that loaded none of its pictures or has no usable face. Each problem
 * adds its own paragraph, and advice in English and Japanese closes the notice. Paths pass through
 * OneLine, so a line break inside one cannot split its line.
 */
#include "platform/core/StartNotice.h"

#include "platform/core/MessageText.h"

namespace platform {

namespace {

constexpr std::size_t kShownPathBytes = 400;  // a deep folder's path, whole where it can be

}  // namespace

std::string StartNotice(const StartFindings& findings, std::string_view caption, std::string_view program) {
  // A start that asked for no pictures counts as fine.
  const bool noPictures = findings.picturesAsked > 0 && findings.picturesLoaded == 0;
  const bool noFace = !findings.unusableFace.empty();
  if (!noPictures && !noFace) return "";
  const std::string name(caption);
  std::string text;
  if (noPictures) {
    text += name + " cannot find its pictures. It looked in:\n" + OneLine(findings.picturesLookedIn, kShownPathBytes) +
            "\n\n";
  }
  if (noFace) {
    text += name + " cannot draw its text with its font:\n" + OneLine(findings.unusableFace, kShownPathBytes) + "\n\n";
  }
  text += "Extract the whole folder, then start " + std::string(program) + " from it. " + name +
          " plays on meanwhile, without what is missing.\n\n"
          "フォルダーをまるごと展開してから、その中の " +
          std::string(program) + " を起動してください。";
  return text;
}

}  // namespace platform
