#include "bench/GamePlayFrame.h"

#include <algorithm>
#include <cstdint>

#include "app/Game.h"
#include "app/PlayStep.h"
#include "game/PlayUpdate.h"
#include "platform/Platform.h"
#include "platform/offscreen/Offscreen.h"

namespace bench {

namespace {

// A game that gets as busy as the game gets: 17 enemies and bullets at its busiest, where most seeds
// reach 7 to 12.
constexpr std::uint32_t kSeed = 355;
constexpr std::int32_t kFrameMs = 16;
constexpr int kLongestGame = 60 * 60;  // a minute of play to look for the busiest frame in
constexpr int kSweepFrames = 40;       // up, then down, this many frames each

// The scripted player: fires all the time, changes weapon every second, sweeps up and down.
game::KeyState KeysFor(int frame) {
  game::KeyState keys{};
  keys[game::kKeyZ] = 1;
  if (frame % 60 == 0) keys[game::kKeyX] = 1;
  keys[(frame / kSweepFrames) % 2 == 0 ? game::kKeyDown : game::kKeyUp] = 1;
  return keys;
}

}  // namespace

std::unique_ptr<GamePlayFrame> GamePlayFrame::Start(std::string& whyNot) {
  std::unique_ptr<GamePlayFrame> frame(new GamePlayFrame);
  platform::OffscreenHooks hooks;
  hooks.clock = [self = frame.get()] { return self->clockMs_; };
  if (app::StartUp(frame->world_, [&hooks] { return platform::StartOffscreen(std::move(hooks)); }) != 0) {
    whyNot = "the platform did not start offscreen";
    return nullptr;
  }
  const auto& images = frame->world_.images;
  if (std::find(images.begin(), images.end(), platform::kNoHandle) != images.end()) {
    whyNot = std::string("a picture is missing from ") + app::kImageDirectory + " in the working directory";
    return nullptr;
  }
  if (frame->world_.scoreFont == platform::kNoHandle) {
    whyNot = "the game's face is missing";
    return nullptr;
  }
  // Played once to find the busiest frame, then again up to it: the same seed and clock, the same game.
  frame->frameNumber_ = frame->Play(kLongestGame);
  frame->Play(frame->frameNumber_);
  frame->shown_ = frame->world_.enemies.size() + frame->world_.bullets.size();
  return frame;
}

GamePlayFrame::~GamePlayFrame() { app::ShutDown(world_); }

int GamePlayFrame::Play(int frames) {
  platform::SeedRandom(kSeed);
  clockMs_ = 0;
  app::NewGame(world_);
  world_.keys.fill(0);
  int busiest = 0;
  std::size_t most = 0;
  for (int frame = 1; frame <= frames; ++frame) {
    world_.previousKeys = world_.keys;
    world_.keys = KeysFor(frame);
    if (game::PlayUpdate(world_.enemies, world_.bullets, world_.player, world_.keys, world_.previousKeys) !=
        game::kPlayGoesOn) {
      break;
    }
    clockMs_ += kFrameMs;
    const std::size_t shown = world_.enemies.size() + world_.bullets.size();
    if (shown > most) {
      most = shown;
      busiest = frame;
    }
  }
  return busiest;
}

void GamePlayFrame::Draw() {
  platform::SelectBackBuffer();
  platform::Clear();
  app::DrawPlayScreen(world_);
}

const platform::Canvas& GamePlayFrame::Frame() const { return platform::BackBuffer(); }

}  // namespace bench
