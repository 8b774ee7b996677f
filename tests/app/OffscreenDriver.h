#pragma once
// Runs the platform offscreen with scripted keys and a clock that only waits and presents advance.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>

#include "game/KeyState.h"
#include "platform/Platform.h"
#include "platform/canvas/Canvas.h"
#include "platform/offscreen/Offscreen.h"

namespace testing_support {

class OffscreenDriver {
 public:
  static constexpr std::int32_t kFrameMs = 16;

  // Keys held while frame `frame` (the number of frames presented so far) is being made.
  std::function<void(int frame, game::KeyState& keys)> keysForFrame;
  // Sees every presented frame.
  std::function<void(int frame, const platform::Canvas& canvas)> onPresent;
  // Sees each glyph drawn, its box and colour.
  std::function<void(const platform::GlyphBox&, platform::Colour)> onGlyph;
  // The window "closes" once this many frames were presented.
  int closeAfterFrames = 100000;

  std::int32_t clock = 5000;
  int presents = 0;
  int keySamples = 0;

  int Start() {
    platform::OffscreenHooks hooks;
    hooks.sampleKeys = [this](std::span<std::uint8_t, 256> keys) {
      ++keySamples;
      game::KeyState held{};
      if (keysForFrame) keysForFrame(presents, held);
      std::copy(held.begin(), held.end(), keys.begin());
    };
    hooks.clock = [this] { return clock; };
    hooks.wait = [this](int ms) { clock += ms; };
    hooks.present = [this](const platform::Canvas& canvas) {
      if (onPresent) onPresent(presents, canvas);
      ++presents;
      clock += kFrameMs;
    };
    hooks.processMessages = [this] { return presents >= closeAfterFrames ? -1 : 0; };
    hooks.glyphDrawn = [this](const platform::GlyphBox& box, platform::Colour colour) {
      if (onGlyph) onGlyph(box, colour);
    };
    return platform::StartOffscreen(std::move(hooks));
  }

  // Holds the given keys on every frame.
  void HoldAlways(std::initializer_list<game::KeyCode> held) {
    const std::vector<game::KeyCode> keys(held);
    keysForFrame = [keys](int, game::KeyState& state) {
      for (auto key : keys) state[key] = 1;
    };
  }
};

}  // namespace testing_support
