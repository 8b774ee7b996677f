#pragma once
// The game's own play screen at a busy moment: its pictures and score font, loaded as the game loads them,
// and the world of a scripted game (a fixed seed, the player moving and firing every weapon) at its busiest
// frame, drawn by the play screen's own drawing. Offscreen: no window. The pictures are read as the game
// reads them in its build tree, from "リソース" in the working directory.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/GameWorld.h"

namespace platform {
class Canvas;
}

namespace bench {

class GamePlayFrame {
 public:
  // nullptr, with the reason, when the platform cannot start or a picture is missing: a frame without its
  // pictures would time nothing.
  static std::unique_ptr<GamePlayFrame> Start(std::string& whyNot);
  ~GamePlayFrame();
  GamePlayFrame(const GamePlayFrame&) = delete;
  GamePlayFrame& operator=(const GamePlayFrame&) = delete;

  // One frame as the frame loop makes it: the back buffer cleared, then the play screen.
  void Draw();
  const platform::Canvas& Frame() const;
  // Enemies and bullets on the frame.
  std::size_t Shown() const { return shown_; }
  // The frame of the game it is, counted from 1.
  int FrameNumber() const { return frameNumber_; }

 private:
  GamePlayFrame() = default;
  // Plays the scripted game from its start for up to `frames` frames, or until it ends. Returns the frame,
  // counted from 1, with the most enemies and bullets.
  int Play(int frames);

  app::GameWorld world_;
  std::int32_t clockMs_ = 0;  // what the offscreen window's clock reads: a frame a step, from 0 each replay
  std::size_t shown_ = 0;
  int frameNumber_ = 0;
};

}  // namespace bench
