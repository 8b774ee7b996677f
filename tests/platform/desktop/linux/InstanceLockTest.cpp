/*
 * Checks the lock that keeps a second copy of the program from running, from the choice of its
 * directory to the moment it is let go. The first tests feed made-up environments and directory
 * facts to LockCandidates and ChooseLockDirectory and touch no disk. The fixture tests then take
 * real locks in a scratch tree, which they reach by changing environment variables of the whole
 * test process. The last test reads sample process records to tell a holder that is ending from
 * one that stays.
 */
#include "platform/desktop/linux/InstanceLock.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::ChooseLockDirectory;
using platform::DirectoryFacts;
using platform::InstanceLock;
using platform::LockCandidate;
using platform::LockCandidates;
using platform::LockEnvironment;
using Make = LockCandidate::Make;
using Outcome = InstanceLock::Outcome;
using namespace std::chrono_literals;

// ---- Where the lock goes, decided on facts alone.

DirectoryFacts Failed(int error) {
  // The other facts keep their defaults, since a failed look has nothing more to tell than its
  // errno value.
  DirectoryFacts facts;
  facts.error = error;
  return facts;
}

TEST(LockCandidates, RuntimeThenTemporaryThenTheUsersOwnHome) {
  struct Case {
    const char* what;
    // In order: the runtime, temporary and cache directories, $HOME, the home from the user
    // database, and the user id. An empty string counts as unset.
    LockEnvironment env;
    std::vector<std::string> paths;
  };
  // The order of the paths is the order of preference. In the first case user 7 gets
  // /var/tmp/teperino-7, and since $HOME and the database both say /h, /h/.cache/teperino is
  // listed once. In the sudo -E case the two homes differ, so both are listed, the database's
  // last.
  const Case cases[] = {
      {"all set",
       {"/run/user/7", "/var/tmp", "/h/cache", "/h", "/h", 7},
       {"/run/user/7", "/var/tmp/teperino-7", "/h/cache/teperino", "/h/.cache/teperino"}},
      {"nothing but the user database",
       {"", "", "", "", "/home/me", 1000},
       {"/tmp/teperino-1000", "/home/me/.cache/teperino"}},
      {"relative paths count as unset",
       {"run", "tmp", "cache", "home", "/home/me", 5},
       {"/tmp/teperino-5", "/home/me/.cache/teperino"}},
      {"$HOME as the user database has it: once",
       {"", "/tmp/", "", "/home/me/", "/home/me", 5},
       {"/tmp/teperino-5", "/home/me/.cache/teperino"}},
      {"$HOME another user's (sudo -E): the user's own home stays last",
       {"", "", "", "/home/them", "/root", 0},
       {"/tmp/teperino-0", "/home/them/.cache/teperino", "/root/.cache/teperino"}},
      {"no home at all", {"", "", "", "", "", 3}, {"/tmp/teperino-3"}},
      {"the root directory as home", {"", "", "", "/", "/", 3}, {"/tmp/teperino-3", "/.cache/teperino"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> paths;
    for (const LockCandidate& candidate : LockCandidates(c.env)) paths.push_back(candidate.path);
    EXPECT_EQ(paths, c.paths) << c.what;
  }
}

TEST(LockCandidates, OnlyTheUsersOwnDirectoriesAreMade) {
  // Without $HOME the list has four entries: the runtime directory, /tmp/teperino-7, /c/teperino
  // and /h/.cache/teperino. The checks below depend on that order.
  const std::vector<LockCandidate> candidates = LockCandidates({"/run/user/7", "", "/c", "", "/h", 7});
  ASSERT_EQ(candidates.size(), 4u);
  EXPECT_EQ(candidates[0].make, Make::No);  // the runtime directory is the login's to make
  EXPECT_EQ(candidates[1].make, Make::Itself);
  EXPECT_EQ(candidates[2].make, Make::WithParent);
  EXPECT_EQ(candidates[3].make, Make::WithParent);
}

TEST(ChooseLockDirectory, SkipsEachUnfitCandidateWithOneLineAndLooksNoFurther) {
  constexpr unsigned kMe = 1000;
  constexpr unsigned kThem = 1001;
  // The fields are the error, the path a symlink leads to (empty when it is none), whether it is a
  // directory, the owner and the mode. The unfit cases below change one or more of them, so the
  // expected line also shows which fault is named first: a foreign file is reported as not a
  // directory.
  const DirectoryFacts mine{0, "", true, kMe, 0700};
  const std::vector<LockCandidate> candidates = {
      {"/run/user/1000", Make::No}, {"/tmp/teperino-1000", Make::Itself}, {"/h/.cache/teperino", Make::WithParent}};
  struct Case {
    const char* what;
    std::map<std::string, DirectoryFacts> facts;  // by path; a candidate not named here must not be looked at
    std::string chosen;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"the runtime directory, as usual", {{"/run/user/1000", mine}}, "/run/user/1000", {}},
      {"runtime directory missing",
       {{"/run/user/1000", Failed(ENOENT)}, {"/tmp/teperino-1000", mine}},
       "/tmp/teperino-1000",
       {"not using /run/user/1000 for the lock: No such file or directory"}},
      {"another user's runtime directory, handed over by su",
       {{"/run/user/1000", {0, "", true, kThem, 0700}}, {"/tmp/teperino-1000", mine}},
       "/tmp/teperino-1000",
       {"not using /run/user/1000 for the lock: it belongs to another user"}},
      {"runtime directory open to the group",
       {{"/run/user/1000", {0, "", true, kMe, 0750}}, {"/tmp/teperino-1000", mine}},
       "/tmp/teperino-1000",
       {"not using /run/user/1000 for the lock: it is open to other users"}},
      {"runtime directory a file",
       {{"/run/user/1000", {0, "", false, kMe, 0600}}, {"/tmp/teperino-1000", mine}},
       "/tmp/teperino-1000",
       {"not using /run/user/1000 for the lock: it is not a directory"}},
      {"a symlink to the user's own private directory is taken where it leads",
       {{"/run/user/1000", {0, "/private/run", true, kMe, 0700}}},
       "/private/run",
       {}},
      {"a symlink to another user's directory",
       {{"/run/user/1000", {0, "/home/them", true, kThem, 0700}}, {"/tmp/teperino-1000", mine}},
       "/tmp/teperino-1000",
       {"not using /run/user/1000 for the lock: it leads to /home/them, which belongs to another user"}},
      {"a symlink leading nowhere",
       {{"/run/user/1000", Failed(ENOENT)}, {"/tmp/teperino-1000", mine}},
       "/tmp/teperino-1000",
       {"not using /run/user/1000 for the lock: No such file or directory"}},
      {"squatted in /tmp by another user, handed a foreign runtime directory",
       {{"/run/user/1000", {0, "", true, kThem, 0700}},
        {"/tmp/teperino-1000", {0, "", true, kThem, 0700}},
        {"/h/.cache/teperino", mine}},
       "/h/.cache/teperino",
       {"not using /run/user/1000 for the lock: it belongs to another user",
        "not using /tmp/teperino-1000 for the lock: it belongs to another user"}},
      {"squatted with a file",
       {{"/run/user/1000", Failed(ENOENT)},
        {"/tmp/teperino-1000", {0, "", false, kThem, 0644}},
        {"/h/.cache/teperino", mine}},
       "/h/.cache/teperino",
       {"not using /run/user/1000 for the lock: No such file or directory",
        "not using /tmp/teperino-1000 for the lock: it is not a directory"}},
      {"none will do",
       {{"/run/user/1000", Failed(EACCES)},
        {"/tmp/teperino-1000", {0, "", true, kMe, 0777}},
        {"/h/.cache/teperino", Failed(EROFS)}},
       "",
       {"not using /run/user/1000 for the lock: Permission denied",
        "not using /tmp/teperino-1000 for the lock: it is open to other users",
        "not using /h/.cache/teperino for the lock: Read-only file system"}},
  };
  for (const Case& c : cases) {
    // Records every look, wanted or not, so that its size can be held against the facts the case
    // names.
    std::vector<std::string> looked;
    const auto look = [&](const LockCandidate& candidate) {
      looked.push_back(candidate.path);
      const auto found = c.facts.find(candidate.path);
      // A candidate the case does not name fails like any unfit one, so the search goes on and the
      // wrong look shows up in the count below.
      return found != c.facts.end() ? found->second : Failed(EINVAL);
    };
    const platform::LockDirectoryChoice choice = ChooseLockDirectory(candidates, kMe, look);
    EXPECT_EQ(choice.directory, c.chosen) << c.what;
    EXPECT_EQ(choice.lines, c.lines) << c.what;
    // Catches both mistakes: looking on after a fit candidate was found, and stopping before one
    // was. In the first case only one of the three candidates may be looked at.
    EXPECT_EQ(looked.size(), c.facts.size()) << c.what << ": looked at " << looked.size() << " candidates";
  }
}

// A path from the environment reaches the skip line on one line, cut to a sane length.
TEST(ChooseLockDirectory, NamesASkippedPathOnOneSaneLine) {
  // Far longer than a line anyone would read; the finished line must stay under 300 bytes and show
  // the cut with three dots.
  const std::string longPath = "/" + std::string(100000, 'x');
  const LockCandidate candidates[] = {{"/tmp/a\nb\rc\x1b", Make::No}, {longPath, Make::No}};
  const auto look = [](const LockCandidate&) { return Failed(ENOENT); };
  const platform::LockDirectoryChoice choice = ChooseLockDirectory(candidates, 1000, look);
  ASSERT_EQ(choice.lines.size(), 2u);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // newline, the carriage return and the escape byte each become one question mark; the system's
  // error text after the prefix is left open.
  EXPECT_EQ(choice.lines[0].rfind("not using /tmp/a?b?c? for the lock: ", 0), 0u) << choice.lines[0];
  EXPECT_LT(choice.lines[1].size(), 300u);
  EXPECT_NE(choice.lines[1].find("... for the lock"), std::string::npos) << choice.lines[1];
}

// ---- The real lock, on scratch runtime, temporary and home directories, so nothing here meets a real game.

class InstanceLockTest : public testing::Test {
 protected:
  // Builds the scratch tree and points the environment at it before a test takes its first lock.
  // The old values are saved first, because the changes outlive the test object and would reach
  // later tests in the same process.
  void SetUp() override {
    for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR", "XDG_CACHE_HOME", "HOME"}) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
    // A writable array and not a pointer to a literal, because mkdtemp replaces the X's in place
    // with the name it made.
    char pattern[] = "/tmp/teperino-lock-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    scratch_ = pattern;
    runtime_ = scratch_ / "runtime";
    temporary_ = scratch_ / "tmp";
    home_ = scratch_ / "home";
    for (const fs::path& p : {runtime_, temporary_, home_}) fs::create_directory(p);
    // Set outright, because create_directory leaves the mode to the umask, and a runtime directory
    // open to group or others would be skipped.
    fs::permissions(runtime_, fs::perms::owner_all);
    fs::permissions(temporary_, fs::perms::all | fs::perms::sticky_bit);  // as /tmp is
    setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    setenv("TMPDIR", temporary_.c_str(), 1);
    setenv("HOME", home_.c_str(), 1);
    // With this set, a cache directory outside the scratch tree would become a candidate; unset,
    // the cache falls under the scratch home.
    unsetenv("XDG_CACHE_HOME");
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      // A variable that was unset is removed again and not set to an empty string, which other
      // code could tell apart.
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    // With an error code, remove_all reports a failed clean-up here instead of throwing out of the
    // teardown.
    std::error_code ignored;
    fs::remove_all(scratch_, ignored);
  }

  fs::path OwnTemporary() const { return temporary_ / ("teperino-" + std::to_string(getuid())); }
  fs::path OwnCache() const { return home_ / ".cache" / "teperino"; }

  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
  fs::path scratch_;
  fs::path runtime_;
  fs::path temporary_;
  fs::path home_;
};

TEST_F(InstanceLockTest, RefusesASecondHolderUntilTheFirstLetsGo) {
  // Held by pointer so that the test can end this lock with reset() while the later ones are still
  // in scope.
  auto first = std::make_unique<InstanceLock>("テペリノ");
  ASSERT_EQ(first->Result(), Outcome::Held) << first->WhyNot();
  EXPECT_EQ(fs::path(first->Path()).parent_path(), runtime_);

  // The second argument is how long to wait for a holder to go. Zero gives the answer at once;
  // leaving it out uses the default wait.
  InstanceLock second("テペリノ", 0ms);
  EXPECT_EQ(second.Result(), Outcome::AnotherCopy);
  InstanceLock other("another caption", 0ms);
  EXPECT_EQ(other.Result(), Outcome::Held);

  first.reset();
  InstanceLock third("テペリノ", 0ms);
  EXPECT_EQ(third.Result(), Outcome::Held);
}

// A copy started just as the running one ends gets the lock, however the old one ends; one that keeps
// running keeps it, also after the wait.
TEST_F(InstanceLockTest, WaitsForACopyThatIsEndingButNotForOneThatRuns) {
  // The ways the first copy may behave. The two killed cases differ only in whether the parent has
  // collected the child before it tries the lock itself.
  enum class End { KilledAndReaped, KilledJustNow, LetsGoSoon, KeepsRunning };
  struct Case {
    const char* what;
    End end;
    Outcome outcome;
  };
  const Case cases[] = {
      {"killed and reaped", End::KilledAndReaped, Outcome::Held},
      {"killed, not yet reaped", End::KilledJustNow, Outcome::Held},
      {"lets go a moment after the start", End::LetsGoSoon, Outcome::Held},
      {"keeps running", End::KeepsRunning, Outcome::AnotherCopy},
  };
  for (const Case& c : cases) {
    // Two pipes keep parent and child in step: over ready the child reports whether it got the
    // lock, over go the parent tells it to finish.
    int ready[2];
    int go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    // The holder has to be a real process, since the test is about what its death does to the
    // lock.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      InstanceLock held("テペリノ", 0ms);
      const char outcome = held.Result() == Outcome::Held ? 'y' : 'n';
      if (write(ready[1], &outcome, 1) != 1) _exit(1);
      char signal = 0;
      // The read blocks, so without a byte the child goes on holding the lock. With one it holds
      // on for another 100 ms, which lets the parent's attempt meet a lock that is still taken.
      if (read(go[0], &signal, 1) == 1) usleep(100'000);  // then lets go by ending
      // _exit runs no destructors, so the lock goes with the process and not through the release
      // code of held. It also keeps the child from running the test program's own exit handlers.
      _exit(0);
    }
    close(go[0]);
    char outcome = 0;
    // Waits for the child's report; without it the parent could try the lock before the child had
    // taken it.
    ASSERT_EQ(read(ready[0], &outcome, 1), 1) << c.what;
    close(ready[0]);
    close(ready[1]);
    ASSERT_EQ(outcome, 'y') << c.what;
    // Shows that the child's lock really shuts others out before the child is told to end;
    // otherwise a Held further down would prove nothing.
    ASSERT_EQ(InstanceLock("テペリノ", 0ms).Result(), Outcome::AnotherCopy) << c.what;

    if (c.end == End::KilledAndReaped || c.end == End::KilledJustNow) kill(child, SIGKILL);
    if (c.end == End::KilledAndReaped) waitpid(child, nullptr, 0);
    if (c.end == End::LetsGoSoon) {
      ASSERT_EQ(write(go[1], "g", 1), 1);
    }
    // The one attempt with the default wait, which must outlast the 100 ms of the child that lets
    // go and still end in AnotherCopy for the child that keeps running.
    InstanceLock after("テペリノ");
    EXPECT_EQ(after.Result(), c.outcome) << c.what << ": " << after.WhyNot();
    if (c.outcome == Outcome::Held) {
      EXPECT_TRUE(fs::exists(after.Path())) << c.what;  // the old copy's file, harmless
    }

    close(go[1]);  // a copy that kept running ends now
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
}

TEST_F(InstanceLockTest, EveryNameStaysInsideTheDirectoryAndKeepsItsOwnLock) {
  // Longer than the 255 bytes a file name may have on the usual Linux file systems, so the lock
  // has to shorten it.
  const std::string tooLong = std::string(300, 'x');
  // The first three would collide if a slash were simply turned into an underscore, or written as
  // %2F without also escaping the percent sign. The dots would name the directory itself or lead
  // out of it, and the empty name still needs a file.
  const std::vector<std::string> names = {"a/b",  "a_b", "a%2Fb", "../escape", "..", ".", "", "名前 with spaces",
                                          tooLong};
  // Keeps every lock held to the end of the test, so two names that shared a file would already
  // fail with AnotherCopy when the second is taken.
  std::vector<std::unique_ptr<InstanceLock>> locks;
  std::set<std::string> paths;
  for (const std::string& name : names) {
    locks.push_back(std::make_unique<InstanceLock>(name, 0ms));
    const InstanceLock& lock = *locks.back();
    ASSERT_EQ(lock.Result(), Outcome::Held) << "'" << name << "': " << lock.WhyNot();
    EXPECT_EQ(fs::path(lock.Path()).parent_path(), runtime_) << name;
    EXPECT_LT(fs::path(lock.Path()).filename().string().size(), 256u) << name;
    paths.insert(lock.Path());
    EXPECT_EQ(InstanceLock(name, 0ms).Result(), Outcome::AnotherCopy) << name;
  }
  EXPECT_EQ(paths.size(), names.size());
  // Names cut to the same length share their lock.
  EXPECT_EQ(InstanceLock(tooLong + "y", 0ms).Result(), Outcome::AnotherCopy);
}

TEST_F(InstanceLockTest, WithoutARuntimeDirectoryUsesAPrivateOneOfItsOwn) {
  unsetenv("XDG_RUNTIME_DIR");
  // An unset variable is no candidate at all, so unlike an unfit directory it must not produce a
  // skip line.
  testing::internal::CaptureStderr();
  InstanceLock lock("テペリノ");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_EQ(lock.Result(), Outcome::Held) << lock.WhyNot();
  EXPECT_EQ(fs::path(lock.Path()).parent_path(), OwnTemporary());
  struct stat info {};
  // lstat does not follow links, so the mode checked is that of the entry itself.
  ASSERT_EQ(lstat(OwnTemporary().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(InstanceLock("テペリノ", 0ms).Result(), Outcome::AnotherCopy);
  EXPECT_FALSE(fs::exists(home_ / ".cache")) << "a later candidate was made";
}

// A directory another user could reach, or could have made, is skipped with one line naming it, and the
// lock goes to the next candidate; the last is under the user's own home, made private with its parent.
struct SkipCase {
  const char* what;
  // This also decides where the lock must end up: in the temporary directory when the runtime one
  // is unfit, in the home cache when the temporary one is.
  bool runtime;  // the hostile directory is in XDG_RUNTIME_DIR, else it is the one under TMPDIR
  std::function<void(const fs::path&)> make;
};

// Adds one helper that runs a whole skip case: clear away the traces of the case before, build the
// unfit directory, take the lock, then check the place, the message and the modes.
class LockSkipTest : public InstanceLockTest {
 protected:
  void ExpectSkipped(const SkipCase& c) {
    const fs::path target = c.runtime ? scratch_ / "hostile" : OwnTemporary();
    std::error_code ignored;
    // The cases of one test share a scratch tree. A runtime case leaves a good private directory
    // under TMPDIR, just where a later case has to put its bad one, and the cache must be gone so
    // that its modes come from this run.
    for (const fs::path& p : {target, scratch_ / "open", home_ / ".cache"}) fs::remove_all(p, ignored);
    c.make(target);
    if (c.runtime) {
      setenv("XDG_RUNTIME_DIR", target.c_str(), 1);
    } else {
      // Otherwise the good runtime directory from SetUp would be taken and the temporary one never
      // looked at.
      unsetenv("XDG_RUNTIME_DIR");
    }
    testing::internal::CaptureStderr();
    const auto lock = std::make_unique<InstanceLock>("テペリノ", 0ms);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(lock->Result(), Outcome::Held) << c.what << ": " << lock->WhyNot();
    const fs::path expected = c.runtime ? OwnTemporary() : OwnCache();
    EXPECT_EQ(fs::path(lock->Path()).parent_path(), expected) << c.what;
    // Exactly one newline means one message: the unfit directory is named once and the fit one
    // after it passes in silence.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.what << ": " << said;
    EXPECT_NE(said.find("not using " + target.string() + " for the lock"), std::string::npos) << c.what << ": " << said;
    if (!c.runtime) {
      // The parent is checked too, because both levels were missing and had to be made, each
      // private to the user.
      for (const fs::path& p : {home_ / ".cache", OwnCache()}) {
        struct stat info {};
        ASSERT_EQ(lstat(p.c_str(), &info), 0) << p;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << c.what << ": " << p;
      }
    }
    // For a symlink this removes only the link; the directory it leads to is cleared at the start
    // of the next call.
    fs::remove_all(target, ignored);
  }
};

TEST_F(LockSkipTest, SkipsDirectoriesThatAreNotTheUsersAloneWithOneLine) {
  const SkipCase cases[] = {
      {"runtime directory open to others", true,
       [](const fs::path& p) {
         fs::create_directory(p);
         // Mode 0744: reading by others is enough to rule a directory out, even though they cannot
         // write to it. Setting it outright keeps the umask from hiding the fault.
         fs::permissions(p, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
       }},
      {"runtime directory is a file", true, [](const fs::path& p) { std::ofstream(p) << "x"; }},
      {"runtime directory is missing", true, [](const fs::path&) {}},
      {"temporary one open to others", false,
       [](const fs::path& p) {
         fs::create_directory(p);
         fs::permissions(p, fs::perms::owner_all | fs::perms::others_all);
       }},
      {"temporary one a symlink to a directory open to others", false,
       [this](const fs::path& p) {
         fs::create_directory(scratch_ / "open");
         fs::permissions(scratch_ / "open", fs::perms::all);
         // The link is the user's own, so only the mode of the directory behind it can rule it
         // out.
         fs::create_directory_symlink(scratch_ / "open", p);
       }},
      {"temporary one squatted with a file", false, [](const fs::path& p) { std::ofstream(p) << "x"; }},
  };
  for (const SkipCase& c : cases) ExpectSkipped(c);
}

TEST_F(LockSkipTest, SkipsDirectoriesOfAnotherUserWithOneLine) {
  // Only root may give a directory away, so for an ordinary user the test is reported as skipped
  // and not as passed.
  if (getuid() != 0) GTEST_SKIP() << "needs root, to give a directory to another user";
  const auto giveAway = [](const fs::path& p) {
    fs::create_directory(p);
    // Private as it should be, so the foreign owner is the only reason left to refuse it. Root
    // could enter it all the same, so a mere access check would not do.
    fs::permissions(p, fs::perms::owner_all);
    EXPECT_EQ(chown(p.c_str(), 65534, 65534), 0);
  };
  const SkipCase cases[] = {
      {"runtime directory another user's", true, giveAway},
      {"temporary one squatted by another user", false, giveAway},
  };
  for (const SkipCase& c : cases) ExpectSkipped(c);
}

// A symlink to the user's own private directory is as good as the directory.
TEST_F(InstanceLockTest, TakesASymlinkToTheUsersOwnPrivateDirectory) {
  const fs::path link = scratch_ / "link-to-runtime";
  fs::create_directory_symlink(runtime_, link);
  setenv("XDG_RUNTIME_DIR", link.c_str(), 1);
  testing::internal::CaptureStderr();
  InstanceLock lock("テペリノ");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_EQ(lock.Result(), Outcome::Held) << lock.WhyNot();
  // The lock reports the directory the link leads to, not the link. canonical() also resolves any
  // symlink further up the scratch path, so both sides are compared in the same form.
  EXPECT_EQ(fs::path(lock.Path()).parent_path(), fs::canonical(runtime_));
  // Named either way, it is the one lock.
  setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
  EXPECT_EQ(InstanceLock("テペリノ", 0ms).Result(), Outcome::AnotherCopy);
}

}  // namespace

namespace {

// A copy killed on a busy machine holds the lock a while longer: the next start waits while the holder is
// known to be ending, and only then.
TEST(ProcessIsEnding, ReadsTheExitingFlagAndAPendingKill) {
  // Lines as in /proc/PID/stat, where the ninth field holds the process flags. The exiting sample
  // has 4194308 in place of 4194304, a difference of 4, which is the kernel's exiting bit.
  const std::string running = "1234 (teperino) S 1 1234 1234 0 -1 4194304 300 0 0 0";
  const std::string exiting = "1234 (teperino) D 1 1234 1234 0 -1 4194308 300 0 0 0";
  // The command name may itself hold spaces and brackets, so fields can be counted only after the
  // last closing bracket; splitting at spaces from the start would read the wrong field as the
  // flags.
  const std::string oddName = "1234 (a) b (c)) R 1 1234 1234 0 -1 4194308 300 0 0 0";
  const std::string quiet = "Name:\tteperino\nSigPnd:\t0000000000000000\nShdPnd:\t0000000000000000\n";
  // The masks are hexadecimal, with signal n at bit n - 1: 0x100 is bit 8 and so signal 9,
  // SIGKILL. In the next sample 0x4000 is bit 14, signal 15, SIGTERM, which a process may handle
  // or ignore.
  const std::string killed = "Name:\tteperino\nSigPnd:\t0000000000000000\nShdPnd:\t0000000000000100\n";
  const std::string termed = "Name:\tteperino\nSigPnd:\t0000000000004000\nShdPnd:\t0000000000000000\n";
  struct Case {
    const char* what;
    std::string stat;
    std::string status;
    bool ending;
  };
  // Two empty texts mean the process has gone, which counts as ending. Text that cannot be parsed
  // does not, so in doubt the holder is taken to be running.
  const Case cases[] = {
      {"running", running, quiet, false},
      {"exiting", exiting, quiet, true},
      {"a command name with brackets and spaces", oddName, quiet, true},
      {"SIGKILL pending", running, killed, true},
      {"SIGTERM pending is no sign: the copy may stay", running, termed, false},
      {"gone", "", "", true},
      {"unreadable stat", "garbage", quiet, false},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::ProcessIsEnding(c.stat, c.status), c.ending) << c.what;
}

}  // namespace
