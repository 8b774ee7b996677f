// What a start that found nothing to show tells the player: only when no picture loaded or the face
// cannot draw, naming each missing thing, where it looked, and what to do.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/StartNotice.h"

namespace {

using platform::StartFindings;
using platform::StartNotice;

// An expected notice: told is false when the text must be empty, and the other two flags say
// whether each path must appear in it.
struct NoticeCase {
  const char* what;
  StartFindings findings;
  bool told;
  bool namesPictures;
  bool namesFace;
};

TEST(StartNoticeTest, ToldOnlyWhenNothingCanBeShown) {
  const std::string folder = R"(C:\Users\me\AppData\Local\Temp\Temp1_teperino.zip\teperino\リソース\画像)";
  const std::string face = R"(C:\Users\me\Desktop\フォント\teperino-gothic.ttf)";
  // The first two numbers are pictures asked for and pictures loaded. 27 of 29 stays silent
  // although a folder is given, and 0 of 0 is no failure because nothing was wanted.
  const NoticeCase cases[] = {
      {"all there", {29, 29, "", ""}, false, false, false},
      {"a few pictures missing", {29, 27, folder, ""}, false, false, false},
      {"no pictures", {29, 0, folder, ""}, true, true, false},
      {"no face", {29, 29, "", face}, true, false, true},
      {"neither", {29, 0, folder, face}, true, true, true},
      {"no picture asked for", {0, 0, "", ""}, false, false, false},
  };
  for (const NoticeCase& c : cases) {
    const std::string notice = StartNotice(c.findings, "テペリノ", "teperino.exe");
    EXPECT_EQ(!notice.empty(), c.told) << c.what;
    // Searching for the full path also checks that a path of ordinary length, Japanese characters
    // included, arrives uncut.
    EXPECT_EQ(notice.find(folder) != std::string::npos, c.namesPictures) << c.what << ": " << notice;
    EXPECT_EQ(notice.find(face) != std::string::npos, c.namesFace) << c.what << ": " << notice;
    if (c.told) {
      EXPECT_NE(notice.find("Extract the whole folder, then start teperino.exe from it."), std::string::npos) << notice;
      EXPECT_NE(notice.find("テペリノ"), std::string::npos) << notice;
    }
  }
}

// The path alone is 2000 bytes, so a notice under 1000 that still holds the advice must have
// shortened the path.
TEST(StartNoticeTest, AnOverlongPathIsCutNotTheAdvice) {
  const std::string deep(2000, 'a');
  const std::string notice = StartNotice({29, 0, deep, ""}, "テペリノ", "teperino.exe");
  EXPECT_LT(notice.size(), 1000u);
  EXPECT_NE(notice.find("Extract the whole folder"), std::string::npos);
}

}  // namespace
