#pragma once
// The real window on SDL2: messages, keyboard, presenting, waiting.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/canvas/Colour.h"

namespace platform {

class Canvas;

class Window {
 public:
  // Opens the 640x480 window; nullptr with a one-line reason in whyNot on failure
  // (no display, SDL failure, another copy with the same caption already running).
  static std::unique_ptr<Window> Open(const std::string& caption, Colour background, std::string& whyNot);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // -1 once closed or quit was asked (SIGINT, SIGTERM); blocks while unfocused or minimised.
  int ProcessMessages();
  // Held keys by PC set-1 code: 1 held, 0 not.
  void SampleKeyboard(std::span<std::uint8_t, 256> keys);
  // Uploads and shows with vsync, paced to at most 60 frames a second.
  void Present(const Canvas& canvas);
  // Returns after ms milliseconds, never earlier, handling messages meanwhile.
  void Wait(int ms);

  struct Impl;

 private:
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
