#pragma once
// A look at the displays the environment names before SDL opens one: SDL would wait for ever on a display
// that accepts and never answers, and crash on a compositor without an input seat. Each look has its own
// connection, for at most kProbeLimit, and gives up as soon as a quit is asked.
// Limits: a remote X display named by host name is not looked at (SDL's own wait applies there).
#include <chrono>
#include <string>

#include "platform/desktop/linux/DriverChoice.h"

namespace platform {

inline constexpr std::chrono::milliseconds kProbeLimit{3000};

enum class XAnswer { Answers, Unreachable, Silent, Interrupted };

// Whether an X server at the display name answers a connection set-up (any reply counts, a refusal too).
XAnswer ProbeXDisplay(const std::string& name);

// What a registry round trip at WAYLAND_DISPLAY found, and the first output's scale and size in pixels.
struct CompositorFacts {
  Compositor compositor = Compositor::NotNamed;
  int outputScale = 1;
  int outputWidth = 0;
  int outputHeight = 0;
};
CompositorFacts ProbeCompositor(const std::string& name);

}  // namespace platform
