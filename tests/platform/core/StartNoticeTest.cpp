// What a start that could not load all it needs tells the player: whenever a picture did not load or the
// face cannot draw, naming each missing thing, where it looked, and what to do.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/StartNotice.h"

namespace {

using platform::StartFindings;
using platform::StartNotice;

struct NoticeCase {
  const char* what;
  StartFindings findings;
  bool told;
  bool namesPictures;
  bool namesFace;
  std::string names;  // what the notice says of the missing pictures, when it names them
};

TEST(StartNoticeTest, ToldWhenAnythingIsMissing) {
  const std::string folder = R"(C:\Users\me\AppData\Local\Temp\Temp1_teperino.zip\teperino\リソース\画像)";
  const std::string face = R"(C:\Users\me\Desktop\フォント\teperino-gothic.ttf)";
  const NoticeCase cases[] = {
      {"all there", {29, 29, "", "", {}}, false, false, false, ""},
      {"a partial extraction",
       {29, 26, folder, "", {"otaku.png", "yuyake.png", "aozora.png"}},
       true,
       true,
       false,
       "3 of its 29 pictures. It looked in:\n" + folder + "\nfor otaku.png, yuyake.png, aozora.png\n"},
      {"one picture missing", {29, 28, folder, "", {"e^x.png"}}, true, true, false, "for e^x.png\n"},
      {"no pictures", {29, 0, folder, "", {"1.png", "x.png"}}, true, true, false, "for 1.png, x.png\n"},
      {"no face", {29, 29, "", face, {}}, true, false, true, ""},
      {"neither", {29, 0, folder, face, {"1.png"}}, true, true, true, "for 1.png\n"},
      {"no picture asked for", {0, 0, "", "", {}}, false, false, false, ""},
  };
  for (const NoticeCase& c : cases) {
    const std::string notice = StartNotice(c.findings, "テペリノ", "teperino.exe");
    EXPECT_EQ(!notice.empty(), c.told) << c.what;
    EXPECT_EQ(notice.find(folder) != std::string::npos, c.namesPictures) << c.what << ": " << notice;
    EXPECT_EQ(notice.find(face) != std::string::npos, c.namesFace) << c.what << ": " << notice;
    if (!c.names.empty()) {
      EXPECT_NE(notice.find(c.names), std::string::npos) << c.what << ": " << notice;
    }
    if (c.told) {
      EXPECT_NE(notice.find("Extract the whole folder, then start teperino.exe from it."), std::string::npos) << notice;
      EXPECT_NE(notice.find("テペリノ"), std::string::npos) << notice;
    }
  }
}

TEST(StartNoticeTest, AnOverlongPathIsCutNotTheAdvice) {
  const std::string deep(2000, 'a');
  const std::string notice = StartNotice({29, 0, deep, "", {}}, "テペリノ", "teperino.exe");
  EXPECT_LT(notice.size(), 1000u);
  EXPECT_NE(notice.find("Extract the whole folder"), std::string::npos);
}

}  // namespace
