/*
 * Checks that at most one InstanceLock holds a given name, within one process and across
 * processes, and that a directory which is not private to the user leads to Failed. The tests
 * build locks by name and read Result, Path and WhyNot. The lock's directory comes from
 * XDG_RUNTIME_DIR, or from a subdirectory of TMPDIR when that is unset, so the fixture points both
 * at a fresh scratch tree before each test and restores the environment afterwards. A held name
 * stays taken as long as its object lives, so the scope of locals, temporaries and unique_ptrs
 * decides which outcome comes next.
 */
#include "platform/window/InstanceLock.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using platform::InstanceLock;
using Outcome = InstanceLock::Outcome;

// Every test gets scratch runtime and temporary directories, so that nothing here meets a real game.
class InstanceLockTest : public testing::Test {
 protected:
  void SetUp() override {
    // The values are copied into strings because a later setenv may invalidate the pointer getenv
    // returned. nullopt records a variable that was unset, which TearDown must tell apart from an
    // empty one.
    for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
    // mkdtemp overwrites the X's in place, so the pattern has to be a writable array.
    char pattern[] = "/tmp/teperino-lock-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    scratch_ = pattern;
    runtime_ = scratch_ / "runtime";
    temporary_ = scratch_ / "tmp";
    fs::create_directory(runtime_);
    fs::create_directory(temporary_);
    // create_directory leaves the group and other bits to the umask, and a runtime directory that
    // others can read is refused, so the mode is narrowed to 0700 here.
    fs::permissions(runtime_, fs::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    setenv("TMPDIR", temporary_.c_str(), 1);
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    std::error_code ignored;
    fs::remove_all(scratch_, ignored);
  }

  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
  fs::path scratch_;
  fs::path runtime_;
  fs::path temporary_;
};

TEST_F(InstanceLockTest, RefusesASecondHolderUntilTheFirstLetsGo) {
  auto first = std::make_unique<InstanceLock>("テペリノ");
  ASSERT_EQ(first->Result(), Outcome::Held) << first->WhyNot();
  EXPECT_EQ(fs::path(first->Path()).parent_path(), runtime_);

  InstanceLock second("テペリノ");
  EXPECT_EQ(second.Result(), Outcome::AnotherCopy);
  InstanceLock other("another caption");
  EXPECT_EQ(other.Result(), Outcome::Held);

  first.reset();
  // The refused second object is still alive here, so this also shows that a failed attempt keeps
  // nothing locked.
  InstanceLock third("テペリノ");
  EXPECT_EQ(third.Result(), Outcome::Held);
}

TEST_F(InstanceLockTest, ALockLeftByAKilledCopyNeverBlocks) {
  // The child sends one byte after its attempt to lock, and the parent's read blocks until then,
  // so the parent cannot try the name too early.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    InstanceLock held("テペリノ");
    const char outcome = held.Result() == Outcome::Held ? 'y' : 'n';
    if (write(ready[1], &outcome, 1) != 1) _exit(1);
    // Keeps the lock object alive until SIGKILL, which cannot be caught, so its destructor does
    // not run.
    pause();
    _exit(0);
  }
  char outcome = 0;
  ASSERT_EQ(read(ready[0], &outcome, 1), 1);
  close(ready[0]);
  close(ready[1]);
  EXPECT_EQ(outcome, 'y');
  EXPECT_EQ(InstanceLock("テペリノ").Result(), Outcome::AnotherCopy);

  kill(child, SIGKILL);
  // Returns once the child has ended and its descriptors are closed. Without this wait the next
  // lock could race with the dying process.
  waitpid(child, nullptr, 0);
  InstanceLock after("テペリノ");
  EXPECT_EQ(after.Result(), Outcome::Held);
  EXPECT_TRUE(fs::exists(after.Path()));  // the killed copy's file is still there, and harmless
}

TEST_F(InstanceLockTest, EveryNameStaysInsideTheDirectoryAndKeepsItsOwnLock) {
  const std::string tooLong = std::string(300, 'x');
  // The first three would collide if '/' simply became '_' or "%2F" without escaping '%' as well.
  const std::vector<std::string> names = {"a/b", "a_b", "a%2Fb", "../escape", "..", ".", "", "名前 with spaces",
                                          tooLong};
  // Keeps all the locks held together, so two names sharing a file would show up as AnotherCopy.
  std::vector<std::unique_ptr<InstanceLock>> locks;
  std::set<std::string> paths;
  for (const std::string& name : names) {
    locks.push_back(std::make_unique<InstanceLock>(name));
    const InstanceLock& lock = *locks.back();
    ASSERT_EQ(lock.Result(), Outcome::Held) << "'" << name << "': " << lock.WhyNot();
    EXPECT_EQ(fs::path(lock.Path()).parent_path(), runtime_) << name;
    EXPECT_LT(fs::path(lock.Path()).filename().string().size(), 256u) << name;
    paths.insert(lock.Path());
    EXPECT_EQ(InstanceLock(name).Result(), Outcome::AnotherCopy) << name;
  }
  EXPECT_EQ(paths.size(), names.size());
  // Names cut to the same length share their lock.
  EXPECT_EQ(InstanceLock(tooLong + "y").Result(), Outcome::AnotherCopy);
}

TEST_F(InstanceLockTest, WithoutARuntimeDirectoryUsesAPrivateOneOfItsOwn) {
  unsetenv("XDG_RUNTIME_DIR");
  InstanceLock lock("テペリノ");
  ASSERT_EQ(lock.Result(), Outcome::Held) << lock.WhyNot();
  const fs::path own = temporary_ / ("teperino-" + std::to_string(getuid()));
  EXPECT_EQ(fs::path(lock.Path()).parent_path(), own);
  // lstat describes the entry itself, so a symlink to a private directory would not pass for one.
  struct stat info {};
  ASSERT_EQ(lstat(own.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(InstanceLock("テペリノ").Result(), Outcome::AnotherCopy);
}

// Directories another user could reach are refused, not used.
TEST_F(InstanceLockTest, RefusesDirectoriesThatAreNotTheUsersAlone) {
  const fs::path own = temporary_ / ("teperino-" + std::to_string(getuid()));
  struct Case {
    const char* what;
    bool runtime;  // set in XDG_RUNTIME_DIR, else left for the fallback under TMPDIR
    std::function<void(const fs::path&)> make;
  };
  // Both symlinks lead to runtime_, which is acceptable by itself, so the refusal has to come from
  // the link.
  const std::vector<Case> cases = {
      {"runtime directory open to others", true,
       [](const fs::path& p) {
         fs::create_directory(p);
         fs::permissions(p, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
       }},
      {"runtime directory is a symlink", true,
       [this](const fs::path& p) { fs::create_directory_symlink(runtime_, p); }},
      {"runtime directory is a file", true, [](const fs::path& p) { std::ofstream(p) << "x"; }},
      {"fallback directory open to others", false,
       [](const fs::path& p) {
         fs::create_directory(p);
         fs::permissions(p, fs::perms::owner_all | fs::perms::others_all);
       }},
      {"fallback directory is a symlink", false,
       [this](const fs::path& p) { fs::create_directory_symlink(runtime_, p); }},
      {"fallback directory belongs to another user", false,
       [](const fs::path& p) {
         fs::create_directory(p);
         // The mode is private, so the owner is the only thing wrong in this case.
         fs::permissions(p, fs::perms::owner_all);
         if (getuid() == 0) {
           EXPECT_EQ(chown(p.c_str(), 65534, 65534), 0);
         }
       }},
  };
  for (const Case& c : cases) {
    if (std::string(c.what).find("another user") != std::string::npos && getuid() != 0) continue;  // needs root
    const fs::path target = c.runtime ? scratch_ / "hostile" : own;
    std::error_code ignored;
    // Cases reuse the same path. For a symlink this removes the link and leaves runtime_ in place
    // for the next case.
    fs::remove_all(target, ignored);
    c.make(target);
    if (c.runtime) {
      setenv("XDG_RUNTIME_DIR", target.c_str(), 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
    InstanceLock lock("テペリノ");
    EXPECT_EQ(lock.Result(), Outcome::Failed) << c.what;
    EXPECT_FALSE(lock.WhyNot().empty()) << c.what;
    EXPECT_NE(lock.WhyNot().find(target.string()), std::string::npos) << c.what << ": " << lock.WhyNot();
    fs::remove_all(target, ignored);
  }
}

}  // namespace
