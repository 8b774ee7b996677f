// Drives the built teperino-sim end to end, as replays and bug reports do.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct SimRun {
  // Stays -1 when the program did not exit by itself, so it cannot be mistaken for a real exit
  // code.
  int exitCode = -1;
  std::vector<std::string> lines;
  std::string errors;
};

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the program through the shell with its three streams redirected to files, then reads them
// back. args is pasted in unquoted, so the shell splits it into separate options.
SimRun RunSim(const std::string& args, const std::string& input) {
  // The process id keeps test processes running at the same time apart. Runs within one process
  // share the name, so they must follow one another.
  const auto dir = std::filesystem::temp_directory_path() / ("sim-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the input is fully written before
  // the command opens it.
  std::ofstream(dir / "in") << input;
  const std::string command = std::string(TEPERINO_SIM) + " " + args + " < " + (dir / "in").string() + " > " +
                              (dir / "out").string() + " 2> " + (dir / "err").string();
  const int status = std::system(command.c_str());
  SimRun run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream out(ReadAll(dir / "out"));
  for (std::string line; std::getline(out, line);) run.lines.push_back(line);
  run.errors = ReadAll(dir / "err");
  std::filesystem::remove_all(dir);
  return run;
}

// Returns the first whole number stored under name, so a key that occurs several times, such as x,
// yields the player's, which is printed first. A missing field gives -99999, a value none of the
// tests expect.
long Field(const std::string& line, const std::string& name) {
  std::smatch match;
  const std::regex pattern("\"" + name + "\":(-?[0-9]+)");
  if (!std::regex_search(line, match, pattern)) return -99999;
  return std::stol(match[1]);
}

TEST(Sim, FirstFrameMatchesTheDocumentedShape) {
  const SimRun run = RunSim("--rng zero", "1000 Z Up\n");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.lines.size(), 1u);
  // The full line is compared, so key order and spacing are part of the format.
  EXPECT_EQ(run.lines[0],
            "{\"frame\":0,\"result\":0,\"player\":{\"x\":100,\"y\":96,\"weapon\":0,\"lastShotMs\":1000,\"hp\":10,"
            "\"score\":0},\"enemies\":[{\"x\":698,\"y\":40,\"kind\":0,\"value\":0}],\"bullets\":[{\"x\":110,\"y\":"
            "96,\"kind\":0}]}");
}

TEST(Sim, AScriptedGamePlaysToItsResult) {
  // Zeros from the generator: a constant 1 spawns at the top every frame. The player climbs to its row
  // and differentiates once a second; enemies then leave the field one a frame until hit points run out.
  std::string script;
  // Frames are 17 ms apart, from 1000 up to 1000 + 1999 * 17 = 34983 ms. The first Up leaves the
  // player at y 96, as in the test above; the other 14 cover the remaining 56 to the enemy's row
  // at 40.
  for (int frame = 0; frame < 2000; ++frame) {
    script += std::to_string(1000 + frame * 17) + (frame < 15 ? " Up" : "") + " Z\n";
  }
  const SimRun run = RunSim("--rng zero --reset-ms 0", script);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // Must stop the test here, since back() on an empty list is undefined.
  ASSERT_FALSE(run.lines.empty());
  const std::string& last = run.lines.back();
  const long result = Field(last, "result");
  EXPECT_EQ(Field(last, "hp"), 0);
  // The result carries the score: a final score of 8 would end the game with 108. The added 100
  // keeps it apart from 0, which means the game goes on.
  EXPECT_EQ(result, Field(last, "score") + 100);
  EXPECT_GT(Field(last, "score"), 0);
  EXPECT_EQ(Field(last, "score") % 4, 0);
  EXPECT_LT(run.lines.size(), 2000u) << "stops after the first frame with a result";
  // Leaves out the last line, the only one allowed a nonzero result. Frame numbers must count up
  // from 0 without gaps.
  for (std::size_t i = 0; i + 1 < run.lines.size(); ++i) {
    ASSERT_EQ(Field(run.lines[i], "result"), 0) << "frame " << i;
    ASSERT_EQ(Field(run.lines[i], "frame"), static_cast<long>(i));
  }
}

TEST(Sim, RawOutputsOfTheHalfWordSeeding) {
  // With --raw the output is one number per line instead of frames, and no script is needed.
  const SimRun run = RunSim("--seed 4357 --raw 3", "");
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.lines, (std::vector<std::string>{"2867219139", "1585203162", "3113124129"}));
}

TEST(Sim, SeededRunsRepeat) {
  std::string script;
  for (int frame = 0; frame < 600; ++frame) script += std::to_string(frame * 16) + " Z Right\n";
  const SimRun first = RunSim("--seed 99", script);
  const SimRun second = RunSim("--seed 99", script);
  // A different seed must change the output; otherwise the equality above would also hold for a
  // program that ignored the seed.
  const SimRun other = RunSim("--seed 100", script);
  ASSERT_EQ(first.exitCode, 0);
  EXPECT_EQ(first.lines, second.lines);
  EXPECT_NE(first.lines, other.lines);
}

TEST(Sim, BadInputStopsWithExitTwoNamingTheLine) {
  struct Case {
    const char* input;
    std::size_t framesPrinted;
    const char* mention;
  };
  const Case cases[] = {
      {"0\n16 Z\nnonsense\n", 2, "line 3"},
      {"0 Q\n", 0, "line 1"},
      {"0\n2147483648\n", 1, "line 2"},
      {"0 256\n", 0, "line 1"},
      {"-5\n", 0, "line 1"},
      {"\n", 0, "line 1"},
      {"12x Z\n", 0, "line 1"},
  };
  for (const Case& c : cases) {
    const SimRun run = RunSim("", c.input);
    EXPECT_EQ(run.exitCode, 2) << c.input;
    EXPECT_EQ(run.lines.size(), c.framesPrinted) << c.input;
    EXPECT_NE(run.errors.find(c.mention), std::string::npos) << run.errors;
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << "one line: " << run.errors;
  }
}

TEST(Sim, BadOptionsAreRefused) {
  // The numbers lie just outside their ranges: -1 and 2^32 for the seed, 2^31 for the reset time.
  // The last entry lacks its value.
  for (const char* args :
       {"--rng other", "--seed -1", "--seed 4294967296", "--reset-ms 2147483648", "--bogus 1", "--seed"}) {
    EXPECT_EQ(RunSim(args, "").exitCode, 2) << args;
  }
}

TEST(Sim, KeyCodesAndNamesAreTheSameKeys) {
  const SimRun byName = RunSim("", "2000 Z X Left\n");
  const SimRun byCode = RunSim("", "2000 44 45 203\n");
  ASSERT_EQ(byName.exitCode, 0);
  EXPECT_EQ(byName.lines, byCode.lines);
  // Shows that the keys had an effect, since two runs that both ignored them would match as well.
  // With Z alone, the first frame above has weapon 0.
  EXPECT_EQ(Field(byName.lines[0], "weapon"), 1);
}

}  // namespace
