#pragma once
// The backend contract: what the facade asks of wherever the game runs. Each backend (the SDL desktop,
// the browser's page, offscreen for tests) implements it; the build links one of the first two, and the
// facade calls whichever Start or StartOffscreen opened.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/canvas/Colour.h"

namespace platform {

class Canvas;

class Window {
 public:
  virtual ~Window() = default;
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // -1 once closed or quit was asked; blocks while the game may not run (out of focus, minimised, hidden).
  virtual int ProcessMessages() = 0;
  // Held keys by PC set-1 code: 1 held, 0 not; the keyboard's and every pad's together.
  virtual void SampleKeyboard(std::span<std::uint8_t, 256> keys) = 0;
  // Shows the frame, paced to at most 60 frames a second.
  virtual void Present(const Canvas& canvas) = 0;
  // Returns after ms milliseconds, never earlier, handling messages meanwhile.
  virtual void Wait(int ms) = 0;
  // The frame in words, where the window can tell a screen reader; most cannot.
  virtual void Describe(std::string_view /*words*/) {}
  // What the start found missing (StartNotice), where the window can show it and stderr goes unseen.
  virtual void TellPlayer(const std::string& /*notice*/) {}
  // A step of loading is done (a picture decoded, a face made). A window that shares its thread with the
  // page's own work lets that run here now and then, so that the start is never one long task.
  virtual void StepDone() {}
};

// The build's own window, 640x480 at a whole-number scale, showing the background until the first frame;
// nullptr with a one-line reason in whyNot on failure (no display, another copy already running...).
std::unique_ptr<Window> OpenWindow(const std::string& caption, Colour background, std::string& whyNot);

}  // namespace platform
