#include "platform/desktop/windows/InstanceMutex.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/system/windows/WideText.h"

namespace {

using platform::InstanceMutex;
using platform::MutexName;
using platform::WideText;
using Outcome = InstanceMutex::Outcome;
using namespace std::chrono_literals;

// ---- The name, from the caption alone.

struct NameCase {
  const char* what;
  std::string_view caption;
  std::wstring_view name;
};

constexpr NameCase kNames[] = {
    {"the game's caption", "テペリノ", L"Local\\teperino-\u30C6\u30DA\u30EA\u30CE"},
    {"ASCII", "teperino", L"Local\\teperino-teperino"},
    {"empty: the prefix alone", "", L"Local\\teperino-"},
    {"a backslash would name a directory", "a\\b", L"Local\\teperino-a_b"},
    {"every backslash, first and last too", "\\\\x\\", L"Local\\teperino-__x_"},
    {"Japanese on both sides of a backslash", "テペ\\リノ", L"Local\\teperino-\u30C6\u30DA_\u30EA\u30CE"},
    {"a slash is no backslash", "a/b", L"Local\\teperino-a/b"},
};

TEST(MutexName, TheCaptionInTheSessionsNamespaceWithEachBackslashMadeAnUnderscore) {
  for (const NameCase& c : kNames) {
    EXPECT_EQ(MutexName(c.caption), std::wstring(c.name)) << c.what;
  }
}

// The reason for the underscores: Windows takes a backslash in the name for a directory of the namespace,
// and there is none, so the caption as it is makes no mutex at all.
TEST(MutexName, WindowsMakesAMutexOfEveryName) {
  for (const NameCase& c : kNames) {
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, MutexName(c.caption).c_str());
    EXPECT_NE(mutex, nullptr) << c.what << ": error " << GetLastError();
    if (mutex != nullptr) CloseHandle(mutex);
    if (c.caption.find('\\') == std::string_view::npos) continue;
    const std::wstring unchanged = L"Local\\teperino-" + WideText(c.caption);
    const HANDLE refused = CreateMutexW(nullptr, FALSE, unchanged.c_str());
    EXPECT_EQ(refused, nullptr) << c.what << ": the caption as it is was taken";
    if (refused != nullptr) CloseHandle(refused);
  }
}

// ---- What a start makes of the mutex it finds.

// A caption of the test's own, so that neither a running game nor another test shares its mutex.
std::string OwnCaption() {
  return std::string("windows-tests ") + testing::UnitTest::GetInstance()->current_test_info()->name() + " " +
         std::to_string(GetCurrentProcessId());
}

// Another copy, holding the mutex on a thread of its own until told to let go: a mutex is its thread's,
// and a thread that asks again for one it holds is given it, so a second copy is only seen from another.
class OtherCopy {
 public:
  explicit OtherCopy(const std::string& caption)
      : thread_([this, caption] {
          mutex_.emplace(caption, 0ms);
          taken_.set_value();
          letGo_.get_future().wait();
          mutex_.reset();
        }) {
    taken_.get_future().wait();
  }
  ~OtherCopy() { LetGo(); }
  OtherCopy(const OtherCopy&) = delete;
  OtherCopy& operator=(const OtherCopy&) = delete;

  Outcome Result() const { return mutex_->Result(); }
  void LetGo() {
    if (!thread_.joinable()) return;
    letGo_.set_value();
    thread_.join();
  }

 private:
  std::optional<InstanceMutex> mutex_;
  std::promise<void> taken_;
  std::promise<void> letGo_;
  std::thread thread_;
};

TEST(InstanceMutex, AnotherCopyWhileOneHoldsItAndHeldOnceItLetsGo) {
  const std::string caption = OwnCaption();
  OtherCopy other(caption);
  ASSERT_EQ(other.Result(), Outcome::Held);
  {
    const InstanceMutex second(caption, 0ms);
    EXPECT_EQ(second.Result(), Outcome::AnotherCopy);
  }
  other.LetGo();
  const InstanceMutex after(caption, 0ms);
  EXPECT_EQ(after.Result(), Outcome::Held);
}

// A copy killed while it held the mutex: Windows hands it to the next waiter as abandoned, and that start
// is the one copy now.
TEST(InstanceMutex, AMutexLeftByACopyThatEndedHoldingItIsTakenOver) {
  const std::string caption = OwnCaption();
  // Closed only after the test's own is made, from this thread, so that the mutex outlives its holder.
  std::unique_ptr<InstanceMutex> leftBehind;
  std::thread([&] { leftBehind = std::make_unique<InstanceMutex>(caption, 0ms); }).join();
  ASSERT_EQ(leftBehind->Result(), Outcome::Held);
  const InstanceMutex next(caption, 0ms);
  EXPECT_EQ(next.Result(), Outcome::Held);
}

// The name taken by an object of another kind (here an event): no mutex, and the line says which call
// failed with Windows' own error.
TEST(InstanceMutex, ANameTakenByAnotherKindOfObjectFailsWithTheReason) {
  const std::string caption = OwnCaption();
  const HANDLE squatter = CreateEventW(nullptr, FALSE, FALSE, MutexName(caption).c_str());
  ASSERT_NE(squatter, nullptr);
  {
    const InstanceMutex refused(caption, 0ms);
    EXPECT_EQ(refused.Result(), Outcome::Failed);
    EXPECT_EQ(refused.WhyNot(), "CreateMutexW failed, error " + std::to_string(ERROR_INVALID_HANDLE));
  }
  CloseHandle(squatter);
}

}  // namespace
