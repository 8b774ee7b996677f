// teperino-sim: runs the play update headless, one input line per frame, one JSON line out per frame.
//   teperino-sim [--seed S] [--reset-ms T] [--rng mt|zero] < frames
//   teperino-sim --seed S --raw N
// With --screenshot N FILE, frame N's play screen is drawn offscreen, with the real pictures and fonts
// found from the working directory (run it from the build directory), and written to FILE as PNG.
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/Game.h"
#include "app/GameWorld.h"
#include "app/PlayStep.h"
#include "game/PlayUpdate.h"
#include "platform/Platform.h"
#include "platform/canvas/Canvas.h"
#include "platform/offscreen/Offscreen.h"
#include "sim/SimInput.h"
#include "sim/SimJson.h"

namespace {

// Turns the command line into options, then either prints raw generator output or plays frames
// read from standard input. In a simulation the clock and the keys come from the input lines and
// the random numbers from the seed, or are all zero, so a run doesn't depend on real time. Each
// line goes through parsing, the play update and the JSON printer in turn, over one GameWorld that
// carries state from frame to frame. Drawing is set up only when a screenshot is asked for.
constexpr int kUsageError = 2;
constexpr std::int64_t kMaxSeed = 0xffffffffLL;

// Defaults give seed 0, clock 0 and the seeded generator. The two optionals also choose the mode:
// raw set means print numbers, screenshotFrame set means run with drawing.
struct Options {
  std::uint32_t seed = 0;
  std::int32_t resetMs = 0;
  bool zeroRng = false;
  std::optional<std::int64_t> raw;
  std::optional<std::int64_t> screenshotFrame;
  std::string screenshotFile;
};

int Usage(const std::string& why) {
  std::cerr << "teperino-sim: " << why << "\n"
            << "usage: teperino-sim [--seed S] [--reset-ms T] [--rng mt|zero] < frames\n"
            << "       teperino-sim [options] --screenshot N FILE < frames\n"
            << "       teperino-sim --seed S --raw N\n";
  return kUsageError;
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    // Every option takes a value, so a flag in last place is reported as missing its value before
    // its name is even checked.
    if (i + 1 >= argc) {
      error = "missing value after " + std::string(flag);
      return std::nullopt;
    }
    const std::string_view value = argv[++i];
    if (flag == "--screenshot") {
      options.screenshotFrame = sim::ParseNumber(value, 0, sim::kMaxCounter);
      // Here i is already on the frame number, so the file must be at i + 1. With "--screenshot 5
      // a.png" alone, argc is 4 and i is 2, so index 3 is there to take.
      if (!options.screenshotFrame || i + 1 >= argc) {
        error = "--screenshot takes a frame number and a file";
        return std::nullopt;
      }
      options.screenshotFile = argv[++i];
    } else if (flag == "--seed") {
      const auto seed = sim::ParseNumber(value, 0, kMaxSeed);
      if (!seed) {
        error = "bad seed '" + std::string(value) + "' (0 to 4294967295)";
        return std::nullopt;
      }
      options.seed = static_cast<std::uint32_t>(*seed);
    } else if (flag == "--reset-ms") {
      const auto ms = sim::ParseNumber(value, 0, sim::kMaxCounter);
      if (!ms) {
        error = "bad reset time '" + std::string(value) + "' (0 to 2147483647)";
        return std::nullopt;
      }
      options.resetMs = static_cast<std::int32_t>(*ms);
    } else if (flag == "--rng") {
      if (value != "mt" && value != "zero") {
        error = "bad generator '" + std::string(value) + "' (mt or zero)";
        return std::nullopt;
      }
      options.zeroRng = value == "zero";
    } else if (flag == "--raw") {
      options.raw = sim::ParseNumber(value, 0, kMaxSeed);
      if (!options.raw) {
        error = "bad count '" + std::string(value) + "'";
        return std::nullopt;
      }
    } else {
      error = "unknown option " + std::string(flag);
      return std::nullopt;
    }
  }
  return options;
}

// Uses a generator of its own, so the clock, the game and the --rng choice play no part.
int PrintRaw(std::uint32_t seed, std::int64_t count) {
  platform::Mt19937 generator(seed);
  for (std::int64_t i = 0; i < count; ++i) std::printf("%u\n", generator.Next());
  return 0;
}

// Draws the play screen of this frame as the play step would, and writes it out.
bool SaveScreenshot(const app::GameWorld& world, const game::PlayResult& result, const std::string& file) {
  // The canvas is cleared first so nothing earlier shows through; a frame that ends in
  // kPlayDestroyed is saved with no play screen on it.
  platform::Clear();
  if (result != game::kPlayDestroyed) app::DrawPlayScreen(world);
  return platform::SavePng(platform::BackBuffer(), file);
}

int Simulate(const Options& options) {
  // The clock callbacks capture this variable by reference, so assigning to it moves the game's
  // time.
  std::int32_t frameMs = options.resetMs;
  const bool drawing = options.screenshotFrame.has_value();
  if (drawing) {
    app::SetUpPlatform();
    platform::OffscreenHooks hooks;
    hooks.clock = [&frameMs] { return frameMs; };
    platform::StartOffscreen(std::move(hooks));
  } else {
    platform::SetClockSource([&frameMs] { return frameMs; });
  }
  platform::SeedRandom(options.seed);
  if (options.zeroRng) platform::SetRandomSource([] { return 0u; });

  app::GameWorld world;
  if (drawing) app::LoadResources(world);
  app::NewGame(world);  // the clock says options.resetMs

  int exitCode = 0;
  std::string line;
  for (int frame = 0, lineNumber = 1; std::getline(std::cin, line); ++frame, ++lineNumber) {
    std::string error;
    const auto input = sim::ParseFrameLine(line, error);
    if (!input) {
      std::cerr << "teperino-sim: line " << lineNumber << ": " << error << "\n";
      exitCode = kUsageError;
      break;
    }
    // Set before the update, so a clock reading made during it gives this line's time.
    frameMs = input->ms;
    world.keys = input->keys;
    const game::PlayResult result =
        game::PlayUpdate(world.enemies, world.bullets, world.player, world.keys, world.previousKeys);
    // Printed before the checks below, so the frame that ends play still gets its line.
    std::cout << sim::FrameJson(frame, game::TraceCode(result), world.player, world.enemies, world.bullets) << '\n';
    if (drawing && frame == *options.screenshotFrame && !SaveScreenshot(world, result, options.screenshotFile)) {
      std::cerr << "teperino-sim: cannot write " << options.screenshotFile << "\n";
      exitCode = kUsageError;
      break;
    }
    if (result != game::kPlayGoesOn) break;
    // Copied only after the update, which needs both this frame's keys and the last one's.
    world.previousKeys = world.keys;
  }
  std::cout.flush();
  if (drawing) platform::Stop();
  // The callback refers to the local frameMs, so it must not stay installed after the return.
  platform::SetClockSource({});
  platform::SetRandomSource({});
  return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = ParseOptions(argc, argv, error);
  if (!options) return Usage(error);
  // Raw output takes precedence: with --raw given, standard input is not read and a --screenshot
  // request is ignored.
  if (options->raw) return PrintRaw(options->seed, *options->raw);
  return Simulate(*options);
}
