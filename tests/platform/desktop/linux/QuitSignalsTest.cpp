/*
 * Checks that InstallQuitSignals keeps a write to a closed connection from killing the process,
 * and how QuitGraceSeconds reads its text. The first changes process-wide state, so SavedSignals
 * must be constructed before the call.
 */
#include "platform/desktop/linux/QuitSignals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>

namespace {

// The dispositions InstallQuitSignals changes, put back for the rest of the test program.
class SavedSignals {
 public:
  SavedSignals() {
    // A null new action only reads the current one; saved_[i] belongs to kSignals[i].
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], nullptr, &saved_[i]);
  }
  ~SavedSignals() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &saved_[i], nullptr);
  }
  SavedSignals(const SavedSignals&) = delete;
  SavedSignals& operator=(const SavedSignals&) = delete;

 private:
  static constexpr std::array<int, 4> kSignals = {SIGALRM, SIGINT, SIGTERM, SIGPIPE};
  std::array<struct sigaction, 4> saved_{};
};

// A killed X client's connection: the server's end is closed, and the game writes first.
TEST(QuitSignals, AWriteToAConnectionThePeerClosedFailsInsteadOfEndingTheProcess) {
  const SavedSignals saved;
  platform::InstallQuitSignals();
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
  close(ends[1]);
  const char request = 0;
  errno = 0;
  // With SIGPIPE at its default action this write would end the whole test program, not return -1.
  EXPECT_EQ(write(ends[0], &request, 1), -1);
  EXPECT_EQ(errno, EPIPE);
  close(ends[0]);
}

TEST(QuitSignals, TheGraceIsASecondUnlessAWholeNumberOfSecondsUpToAMinuteIsAsked) {
  struct Case {
    const char* value;
    unsigned seconds;
  };
  // Out of range means the default, not the nearest limit: 61 gives 1, not 60.
  const Case cases[] = {
      {"", 1}, {"5", 5}, {"1", 1}, {"60", 60}, {"61", 1}, {"0", 1}, {"-5", 1}, {"5s", 1}, {" 5", 1}, {"2.5", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("value \"") + c.value + "\"");
    EXPECT_EQ(platform::QuitGraceSeconds(c.value), c.seconds);
  }
}

}  // namespace
