#include "platform/canvas/ImageReadAhead.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace platform {
namespace {

std::string Fixture(const std::string& name) { return std::string(TEPERINO_FIXTURE_DIR) + "/" + name; }

// Whoever decoded it, an answer is LoadImageFile's own: the same refusal, or the same picture.
void ExpectSameAnswer(const std::unique_ptr<Image>& answer, const std::string& path) {
  const std::unique_ptr<Image> own = LoadImageFile(path);
  ASSERT_EQ(answer == nullptr, own == nullptr) << path;
  if (!own) return;
  EXPECT_EQ(answer->width, own->width);
  EXPECT_EQ(answer->height, own->height);
  EXPECT_EQ(answer->hasAlpha, own->hasAlpha);
  EXPECT_EQ(answer->pixels, own->pixels);
  EXPECT_EQ(answer->alpha, own->alpha);
  EXPECT_EQ(answer->rowOpaque, own->rowOpaque);
  EXPECT_EQ(answer->rowRuns, own->rowRuns);
  ASSERT_EQ(answer->runs.size(), own->runs.size());
  for (std::size_t i = 0; i < own->runs.size(); ++i) {
    EXPECT_EQ(answer->runs[i].start, own->runs[i].start);
    EXPECT_EQ(answer->runs[i].length, own->runs[i].length);
    EXPECT_EQ(answer->runs[i].opaque, own->runs[i].opaque);
  }
}

std::vector<std::string> FixtureNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(TEPERINO_FIXTURE_DIR)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The fixtures are good pictures, broken and hostile ones and a script: asked in any order, by a game with
// any number of workers behind it, each ask gets what it would have got alone, and a second ask for a
// picture gets it again.
TEST(ImageReadAhead, EveryAnswerIsTheLoadersOwnInAnyOrder) {
  const std::vector<std::string> names = FixtureNames();
  ASSERT_GT(names.size(), 20u);
  for (const int workers : {0, 1, 3}) {
    for (const unsigned seed : {1u, 2u}) {
      SCOPED_TRACE("workers " + std::to_string(workers) + ", order " + std::to_string(seed));
      std::vector<std::string> order = names;
      std::shuffle(order.begin(), order.end(), std::mt19937(seed));
      order.push_back(order.front());
      order.push_back("missing.png");
      ImageReadAhead readAhead(workers);
      for (const std::string& name : order) ExpectSameAnswer(readAhead.Load(Fixture(name)), Fixture(name));
    }
  }
}

// Pictures outside the first ask's folder are decoded by the ask itself; a read-ahead dropped before its
// pictures were asked for frees them (the sanitizers' leak check) and leaves no worker running.
TEST(ImageReadAhead, OtherFoldersAndUnaskedPicturesAreFine) {
  const std::string elsewhere = std::filesystem::temp_directory_path() / "teperino-read-ahead.png";
  std::filesystem::copy_file(Fixture("rgba8.png"), elsewhere, std::filesystem::copy_options::overwrite_existing);
  {
    ImageReadAhead readAhead(2);
    ExpectSameAnswer(readAhead.Load(Fixture("rgb8.png")), Fixture("rgb8.png"));
    ExpectSameAnswer(readAhead.Load(elsewhere), elsewhere);
  }
  std::filesystem::remove(elsewhere);
}

// A FIFO or a device beside the pictures is never read: a worker stuck on one would hold the game's end.
TEST(ImageReadAhead, NeverReadsAheadFromFilesThatAreNotRegular) {
  char pattern[] = "/tmp/teperino-read-ahead-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::filesystem::path directory = pattern;
  ASSERT_EQ(::mkfifo((directory / "fifo.png").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", directory / "zero.png");
  std::filesystem::copy_file(Fixture("rgba8.png"), directory / "a.png");
  std::filesystem::copy_file(Fixture("flat.jpg"), directory / "b.jpg");
  {
    ImageReadAhead readAhead(2);
    for (const char* name : {"a.png", "fifo.png", "zero.png", "b.jpg"}) {
      ExpectSameAnswer(readAhead.Load((directory / name).string()), (directory / name).string());
    }
  }
  std::filesystem::remove_all(directory);
}

TEST(ImageReadAhead, WorkersOnlyWhereThereAreCoresToSpare) {
  EXPECT_EQ(ImageReadAhead::WorkersFor(0), 0);  // unknown
  EXPECT_EQ(ImageReadAhead::WorkersFor(1), 0);
  EXPECT_EQ(ImageReadAhead::WorkersFor(2), 1);
  EXPECT_EQ(ImageReadAhead::WorkersFor(4), 3);
  EXPECT_EQ(ImageReadAhead::WorkersFor(64), 3);
}

}  // namespace
}  // namespace platform
