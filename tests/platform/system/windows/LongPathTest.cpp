// Files deeper than MAX_PATH: a game unpacked in a user's deep folders reads its face and pictures.
#include "platform/system/windows/LongPath.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/Files.h"

namespace {

using platform::ExtendedLengthPath;

TEST(LongPath, TheExtendedLengthFormOfEachKindOfAbsolutePath) {
  struct Case {
    std::wstring_view full, extended;
  };
  // A drive letter, colon and backslash gets the prefix in front. A share trades its two leading
  // backslashes for the UNC form. Paths that already carry a prefix, device paths, relative paths
  // and the empty path come back unchanged; C:relative is among them because it hangs on that
  // drive's current directory.
  const Case cases[] = {
      {LR"(C:\Users\プレイヤー\teperino\フォント\teperino-gothic.ttf)",
       LR"(\\?\C:\Users\プレイヤー\teperino\フォント\teperino-gothic.ttf)"},
      {LR"(z:\a)", LR"(\\?\z:\a)"},
      {LR"(\\server\share\teperino\teperino.exe)", LR"(\\?\UNC\server\share\teperino\teperino.exe)"},
      {LR"(\\?\C:\already)", LR"(\\?\C:\already)"},
      {LR"(\\?\UNC\server\share)", LR"(\\?\UNC\server\share)"},
      {LR"(\\.\pipe\name)", LR"(\\.\pipe\name)"},
      {LR"(relative\path)", LR"(relative\path)"},
      {LR"(C:relative)", LR"(C:relative)"},
      {LR"(1:\no drive)", LR"(1:\no drive)"},
      {L"", L""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExtendedLengthPath(c.full), c.extended) << std::string(c.full.begin(), c.full.end()).size();
  }
}

// The folder under the temporary one, made deep enough that every path in it passes MAX_PATH.
class DeepFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH + 1];
    // The length returned leaves out the terminating null, and the path ends in a backslash, so
    // the folder's name can follow it directly.
    const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
    ASSERT_GT(length, 0u);
    std::wstring folder = LR"(\\?\)" + std::wstring(temp, length) + L"teperino-long-path";
    // The folder may be left from an earlier run, so a failure here is let pass. If the folder is
    // really absent, the first assertion in the loop fails.
    CreateDirectoryW(folder.c_str(), nullptr);
    top = folder;
    // Each level adds 48 characters: a top of 60 grows to 108, 156, 204, 252 and 300, and stops
    // after five levels. At 300 the path is past MAX_PATH, which is 260, even without its
    // four-character prefix.
    while (folder.size() < 300) {
      folder += L"\\深いフォルダー" + std::wstring(40, L'x');
      ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
      made.push_back(folder);
    }
    deep = folder;
  }
  void TearDown() override {
    // Deepest level first, because RemoveDirectoryW takes only an empty directory. The levels are
    // known from made, so the search is for files alone, and the attribute test also passes over
    // the . and .. entries.
    for (auto step = made.rbegin(); step != made.rend(); ++step) {
      WIN32_FIND_DATAW found;
      HANDLE search = FindFirstFileW((*step + L"\\*").c_str(), &found);
      if (search != INVALID_HANDLE_VALUE) {
        do {
          if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            DeleteFileW((*step + L"\\" + found.cFileName).c_str());
        } while (FindNextFileW(search, &found));
        FindClose(search);
      }
      RemoveDirectoryW(step->c_str());
    }
    RemoveDirectoryW(top.c_str());
  }
  // The folder as the game names it: UTF-8, forward slashes, no prefix.
  std::string Utf8(const std::wstring& wide) const {
    // Drops the four characters of the extended-length prefix, so wide must begin with it.
    const std::wstring plain = wide.substr(4);
    // The first call only measures. With an explicit length the count has no terminating null, so
    // text gets exactly the bytes needed.
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, plain.data(), static_cast<int>(plain.size()), nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, plain.data(), static_cast<int>(plain.size()), text.data(), bytes, nullptr, nullptr);
    for (char& c : text) {
      // In UTF-8 the bytes of a multi-byte character are 0x80 or above, so this cannot hit the
      // middle of one.
      if (c == '\\') c = '/';
    }
    return text;
  }
  std::wstring top, deep;
  std::vector<std::wstring> made;
};

TEST_F(DeepFolder, ReadsAndMapsAFilePastMaxPath) {
  // A text-mode read on Windows would end at 0x1a and turn 0x0d 0x0a into one byte, so equal bytes
  // show a binary read.
  const std::vector<std::uint8_t> bytes{0x00, 0x01, 0x1a, 0x00, 0x0d, 0x0a, 0xff, 't', 'e', 'p'};
  const std::wstring wide = deep + L"\\teperino-gothic.ttf";
  HANDLE file = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
  // The handle was opened with no sharing, so the reads below could not open the file while it
  // lives.
  CloseHandle(file);
  const std::string path = Utf8(wide);
  ASSERT_GT(path.size(), static_cast<std::size_t>(MAX_PATH));

  EXPECT_TRUE(platform::IsRegularFile(path));
  EXPECT_FALSE(platform::IsRegularFile(Utf8(deep))) << "a folder is no file";
  std::vector<std::uint8_t> read;
  ASSERT_TRUE(platform::ReadWholeFile(path, 1024, read));
  EXPECT_EQ(read, bytes);
  const std::unique_ptr<platform::MappedFile> mapped = platform::MappedFile::Open(path);
  ASSERT_NE(mapped, nullptr);
  EXPECT_EQ(std::vector<std::uint8_t>(mapped->Bytes(), mapped->Bytes() + mapped->Size()), bytes);
}

}  // namespace
