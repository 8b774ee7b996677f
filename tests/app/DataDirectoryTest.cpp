// Where the game looks for its pictures: the working directory first, as a build runs; then beside the
// installed program, however it was started.
#include "app/DataDirectory.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/ImageSet.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// A scratch tree: an install prefix with the program in games/ and its pictures under share/games,
// a directory holding pictures as the build directory does, and directories that do not.
class DataDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = (fs::temp_directory_path() / "teperino-data-XXXXXX").string();
    ASSERT_NE(mkdtemp(name.data()), nullptr);
    root = name;
    fs::create_directories(root / "usr/share/games/teperino" / kImageDirectory);
    fs::create_directories(root / "usr/games");
    fs::create_directories(root / "build" / kImageDirectory);
    fs::create_directories(root / "home");
    fs::create_directories(root / "half/リソース");  // the tree without its pictures' directory
  }
  void TearDown() override { fs::remove_all(root); }

  fs::path root;
};

TEST_F(DataDirectoryTest, ChoosesWhereThePicturesAre) {
  struct Case {
    const char* what;
    const char* workingDirectory;
    const char* executable;  // relative to root; "" when /proc/self/exe could not be read
    const char* installedRelative;
    const char* expected;  // relative to root with a trailing '/', or "" for the working directory
  };
  const Case cases[] = {
      {"build directory: relative paths, as always", "build", "build/teperino", "../share/teperino", ""},
      {"working directory wins over the install", "build", "usr/games/teperino", "../share/games/teperino", ""},
      {"installed, started elsewhere", "home", "usr/games/teperino", "../share/games/teperino",
       "usr/share/games/teperino/"},
      {"installed, the data directory given with a trailing slash", "home", "usr/games/teperino",
       "../share/games/teperino/", "usr/share/games/teperino/"},
      {"a tree without 画像 is not the data", "half", "usr/games/teperino", "../share/games/teperino",
       "usr/share/games/teperino/"},
      {"installed elsewhere: nothing found, relative paths", "home", "usr/games/teperino", "../share/teperino", ""},
      {"executable unknown", "home", "", "../share/games/teperino", ""},
  };
  for (const Case& c : cases) {
    const fs::path executable = *c.executable ? root / c.executable : fs::path();
    const std::string expected = *c.expected ? (root / c.expected).string() : "";
    EXPECT_EQ(FindDataDirectory(root / c.workingDirectory, executable, c.installedRelative), expected) << c.what;
  }
}

TEST_F(DataDirectoryTest, FoundPrefixReachesThePictures) {
  const std::string prefix = FindDataDirectory(root / "home", root / "usr/games/teperino", "../share/games/teperino");
  EXPECT_TRUE(fs::is_directory(prefix + kImageDirectory)) << prefix;
}

// ctest runs the suite from the build directory, as tools/play runs the game: the paths stay relative.
TEST(DataDirectory, BuildDirectoryKeepsRelativePaths) { EXPECT_EQ(DataDirectory(), ""); }

}  // namespace
}  // namespace app
