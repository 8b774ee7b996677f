#pragma once
// The window makes one after SDL_Init, passes it every event, and ORs its keys over the keyboard's at
// each sample. Cannot tell pads apart (all play the one player), rumble, or remap buttons.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

union SDL_Event;

namespace platform {

class Gamepads {
 public:
  // Starts SDL's game-controller part itself (SDL counts starts, so the window may start it too), and
  // must be the first to: it has SDL map every pad's buttons by place, which SDL reads at the first start.
  // Pads, those present at start included, open as their SDL_CONTROLLERDEVICEADDED events reach Handle.
  Gamepads();
  // Closes the pads and stops the game-controller part: must run before SDL_Quit.
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // False when SDL's game-controller part would not start; the object then ignores everything.
  bool Available() const;
  // Opens pads plugged in and closes pads pulled out; other events are ignored.
  void Handle(const SDL_Event& event);
  // keys[code] = 1 for each key an open pad holds; never clears a key.
  void AddHeldKeys(std::span<std::uint8_t, 256> keys) const;
  std::size_t OpenCount() const;

 private:
  struct Pads;
  std::unique_ptr<Pads> pads_;
};

}  // namespace platform
