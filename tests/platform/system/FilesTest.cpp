// The game's own file calls, where FreeType's and the decoders' would differ: a face is mapped, never read
// from anything but a regular file.
#include "platform/system/Files.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using platform::MappedFile;

// Owns one new directory and removes it with its contents at the end of the test. Copying is
// deleted because two owners would remove the same folder. When mkdtemp fails, path stays empty,
// so a test asserts on it before use.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp overwrites the six X's in place, so this must be a writable array and not a pointer
    // to a literal.
    char pattern[] = "/tmp/teperino-files-XXXXXX";
    if (::mkdtemp(pattern) != nullptr) path = pattern;
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    // With an error_code, a failed removal is not thrown out of the destructor.
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

void Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(MappedFile, MapsARegularFileWhole) {
  TempFolder folder;
  ASSERT_FALSE(folder.path.empty());
  std::vector<std::uint8_t> bytes(70000);
  // i * 7 alone would repeat every 256 bytes. Adding i / 256 shifts each block by one, so byte 0
  // is 0 and byte 256 is 1, and a misplaced page would show.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
  Write(folder.path / "face.ttf", bytes);
  std::filesystem::create_symlink(folder.path / "face.ttf", folder.path / "link.ttf");
  for (const char* name : {"face.ttf", "link.ttf"}) {
    SCOPED_TRACE(name);
    const std::unique_ptr<MappedFile> file = MappedFile::Open((folder.path / name).string());
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->Size(), bytes.size());
    EXPECT_EQ(std::vector<std::uint8_t>(file->Bytes(), file->Bytes() + file->Size()), bytes);
  }
}

// Each is a face that is not there: nothing mapped, nothing blocked on.
TEST(MappedFile, GivesNothingForWhatIsNoRegularFileWithBytes) {
  TempFolder folder;
  ASSERT_FALSE(folder.path.empty());
  Write(folder.path / "empty.ttf", {});
  std::filesystem::create_directory(folder.path / "folder.ttf");
  // Opening a FIFO for reading normally waits for a writer, and there is none here, so a blocking
  // open would hang the test.
  ASSERT_EQ(::mkfifo((folder.path / "fifo.ttf").c_str(), 0600), 0);
  // The link leads to a device, so the type that counts is the target's and not the link's.
  std::filesystem::create_symlink("/dev/zero", folder.path / "zero.ttf");
  std::filesystem::create_symlink(folder.path / "gone.ttf", folder.path / "dangling.ttf");
  for (const char* name : {"missing.ttf", "empty.ttf", "folder.ttf", "fifo.ttf", "zero.ttf", "dangling.ttf"}) {
    EXPECT_EQ(MappedFile::Open((folder.path / name).string()), nullptr) << name;
  }
  EXPECT_EQ(MappedFile::Open(""), nullptr);
}

}  // namespace
