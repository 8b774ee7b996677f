// The SDL2 backend: one window showing the 640x480 frame at a whole-number scale (the desktop's own, on a
// high-DPI screen) or full screen, the keyboard and gamepads as one key table, and the events behind the
// game's pause and quit. Only here do scale and full screen exist: the canvas and the game never see them.
// What differs from one OS to the next (displays, the lock, signals) is asked of DesktopSystem.
// Limits: one window a process; vsync only where the renderer offers it and the OS allows it, so
// presenting is paced to 60 frames a second; no resizing, no text input; full screen keeps the desktop's mode.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "platform/Window.h"
#include "platform/canvas/Canvas.h"
#include "platform/core/StartTrace.h"
#include "platform/desktop/DesktopSystem.h"
#include "platform/desktop/FramePresenter.h"
#include "platform/desktop/Gamepads.h"
#include "platform/desktop/WindowIcon.h"
#include "platform/desktop/WindowSizeKeeper.h"
#include "platform/shared/FramePacer.h"
#include "platform/shared/KeyMap.h"
#include "platform/shared/WindowActivity.h"
#include "platform/shared/WindowKeys.h"
#include "platform/text/Font.h"

namespace platform {

namespace {

// Blocking waits wake at least this often, so that a quit from a signal is never left waiting.
constexpr int kWaitSliceMs = 100;

struct SdlSession {
  bool started = false;
  ~SdlSession() {
    if (started) SDL_Quit();
  }
};

struct WindowDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct CursorDeleter {
  void operator()(SDL_Cursor* cursor) const { SDL_FreeCursor(cursor); }
};

// A pointer with no visible pixel. Full screen shows it instead of hiding the pointer: SDL 2.26 on Wayland
// takes a hidden pointer as leave to emulate warps with a pointer lock, which a compositor without relative
// pointers (mutter) never grants, and showing the pointer again then crashes it.
SDL_Cursor* CreateBlankCursor() {
  constexpr int kWidth = 8;  // SDL's bitmap cursors are whole bytes wide
  const Uint8 clear[1] = {0};
  return SDL_CreateCursor(clear, clear, kWidth, 1, 0, 0);
}

// Torn down in reverse: pads, presenter, renderer and window before SDL stops, the OS's guards and lock
// once SDL has closed its display.
class SdlWindow final : public Window {
 public:
  ~SdlWindow() override {
    if (system) system->BeforeTeardown();
  }

  // After DesktopSystem::Prepare: SDL, the lock, the window, its renderer and presenter.
  bool Open(const std::string& caption, Colour background, std::string& whyNot);

  int ProcessMessages() override;
  void SampleKeyboard(std::span<std::uint8_t, 256> keys) override;
  void Present(const Canvas& canvas) override;
  void Wait(int ms) override;
  void TellPlayer(const std::string& notice) override {
    if (system) system->TellPlayer(notice);
  }
  void PresentColour(Colour colour);

  std::unique_ptr<DesktopSystem> system;
  SdlSession sdl;
  std::optional<Gamepads> pads;
  std::unique_ptr<SDL_Window, WindowDeleter> window;
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer;
  std::unique_ptr<FramePresenter> presenter;
  std::unique_ptr<SDL_Cursor, CursorDeleter> blankCursor;
  std::optional<WindowSizeKeeper> sizeKeeper;
  FramePacer pacer{FramePacer::Clock::now()};
  WindowActivity activity;
  FullScreenKeys fullScreenKeys;

 private:
  void Handle(const SDL_Event& event);
  void NoteIfEnded();
  // Leaves at once where the display has gone; false where only the window has.
  bool Drawable() const {
    system->LeaveIfDisplayLost();
    return !system->WindowGone();
  }
  bool FullScreen() const { return (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN) != 0; }
  void Pace();
  void ShowIfExposed();
  void ToggleFullScreen();
  void KeepWindowSize(int width, int height);
  void ShowPointer(bool shown);

  // An expose or a new size asks for the last frame again. Shown in the next wait, when the game is
  // paused, or not at all when a new frame comes first: with vsync a present can block for a frame, and
  // the start's first expose would hold back the title.
  bool showPending = false;
  // Under Wine a full screen may shrink back to the window's size a moment after it was made, still marked
  // full screen; asked for once more, it stays. Once a toggle.
  bool mayAskFullScreenAgain = false;
  void KeepFullScreen(int width, int height);
};

void SdlWindow::Handle(const SDL_Event& event) {
  system->Handle(event);
  if (system->WindowGone()) {
    activity.Note(WindowEvent::Closed);  // another client destroyed it: as good as closed
    return;
  }
  if (pads) pads->Handle(event);
  if (event.type == SDL_QUIT) {
    activity.Note(WindowEvent::Closed);  // also how SDL reports a quit signal where SDL handles them
    return;
  }
  if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
    const SDL_KeyboardEvent& key = event.key;
    if (fullScreenKeys.Note(Set1Code(key.keysym.scancode), event.type == SDL_KEYDOWN, (key.keysym.mod & KMOD_ALT) != 0,
                            key.repeat != 0)) {
      ToggleFullScreen();
    }
    return;
  }
  if (event.type != SDL_WINDOWEVENT) return;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      activity.Note(WindowEvent::Closed);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      activity.Note(WindowEvent::FocusLost);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      activity.Note(WindowEvent::FocusGained);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      activity.Note(WindowEvent::Minimised);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
      activity.Note(WindowEvent::Restored);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      KeepFullScreen(event.window.data1, event.window.data2);
      KeepWindowSize(event.window.data1, event.window.data2);
      showPending = true;  // the last frame, at the new size after a toggle
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      showPending = true;
      break;
    default:
      break;
  }
}

void SdlWindow::NoteIfEnded() {
  if (system->Ended()) activity.Note(WindowEvent::Closed);
}

void SdlWindow::ShowIfExposed() {
  if (!showPending) return;
  showPending = false;
  if (Drawable()) presenter->Show();
}

// Full screen on the window's display at the desktop's own mode; back to the window at its scale and place.
void SdlWindow::ToggleFullScreen() {
  const bool full = FullScreen();
  if (SDL_SetWindowFullscreen(window.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return;
  ShowPointer(full);
  mayAskFullScreenAgain = !full;
  showPending = true;  // at once: the player asked
  ShowIfExposed();
}

void SdlWindow::KeepFullScreen(int width, int height) {
  if (!mayAskFullScreenAgain || !FullScreen()) return;
  SDL_Rect display{};
  if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window.get()), &display) != 0) return;
  if (width >= display.w && height >= display.h) return;
  mayAskFullScreenAgain = false;
  SDL_SetWindowFullscreen(window.get(), 0);
  SDL_SetWindowFullscreen(window.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Out of sight in full screen, by a blank cursor rather than a hidden one (CreateBlankCursor says why).
void SdlWindow::ShowPointer(bool shown) {
  if (!blankCursor) blankCursor.reset(CreateBlankCursor());
  if (blankCursor) SDL_SetCursor(shown ? SDL_GetDefaultCursor() : blankCursor.get());
}

// Back to the window's own size when the window manager made it another, outside full screen.
void SdlWindow::KeepWindowSize(int width, int height) {
  if (!sizeKeeper) return;
  if (const auto kept = sizeKeeper->Changed({width, height}, FullScreen())) {
    SDL_SetWindowSize(window.get(), kept->width, kept->height);
  }
}

int SdlWindow::ProcessMessages() {
  SDL_Event event;
  NoteIfEnded();
  while (!activity.Closed() && SDL_PollEvent(&event) != 0) Handle(event);
  while (activity.Paused()) {
    ShowIfExposed();
    if (SDL_WaitEventTimeout(&event, kWaitSliceMs) != 0) Handle(event);
    NoteIfEnded();
  }
  return activity.Closed() ? -1 : 0;
}

void SdlWindow::SampleKeyboard(std::span<std::uint8_t, 256> keys) {
  SDL_PumpEvents();
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  MapKeyboard({state, static_cast<std::size_t>(std::max(count, 0))}, keys);
  fullScreenKeys.Mask(keys);  // the full-screen keys are the window's
  if (pads) pads->AddHeldKeys(keys);
}

void SdlWindow::Present(const Canvas& canvas) {
  showPending = false;
  if (Drawable()) presenter->Present(canvas);
  Pace();
}

void SdlWindow::PresentColour(Colour colour) {
  showPending = false;
  if (Drawable()) presenter->PresentColour(colour);
  Pace();
}

void SdlWindow::Pace() {
  const auto now = FramePacer::Clock::now();
  const auto next = pacer.Next(now);
  if (next > now) std::this_thread::sleep_until(next);
}

void SdlWindow::Wait(int ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  // Idle time the first frame would otherwise spend on the renderer's first copy.
  if (Drawable()) presenter->Prepare();
  for (;;) {
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) return;
    system->LeaveIfDisplayLost();  // here, not after the wait
    ShowIfExposed();
    // Rounded up: SDL counts whole milliseconds, and the loop, not SDL, decides when the wait is over.
    const auto leftMs = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(std::min<long long>(leftMs, kWaitSliceMs))) != 0) {
      Handle(event);
    }
  }
}

bool SdlWindow::Open(const std::string& caption, Colour background, std::string& whyNot) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // Pads are read even while SDL thinks no window has the keyboard (no window manager says so); the game
  // pauses by itself when it knows it is inactive.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    whyNot = "cannot open " + system->DisplayNamed() + ": " + SDL_GetError();
    return false;
  }
  sdl.started = true;
  MarkStart("SDL_Init");
  // The system's font list is read while the window opens; begun before SDL_Init, it slowed SDL's loading.
  PrepareFontLibrary();

  // Before the window, so that a second copy never shows one at all.
  if (!system->TakeLock(caption, whyNot)) return false;
  MarkStart("lock");
  pads.emplace();  // pads already plugged in arrive as events from here on
  MarkStart("pads");

  // Not resizable, so the window manager offers no maximise either. Made hidden and shown once it is
  // watched and has its renderer: SDL 3 still works on a window it has mapped before SDL_CreateWindow
  // returns, and another client may destroy it as soon as it maps.
  const WindowPlan plan = system->PlanWindow();
  const Uint32 fullScreen = plan.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  const auto create = [&](Uint32 flags) {
    return SDL_CreateWindow(caption.c_str(), plan.x, plan.y, plan.width, plan.height,
                            SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI | fullScreen | flags);
  };
  if (plan.openGl) window.reset(create(SDL_WINDOW_OPENGL));
  // Without OpenGL (no library, no GLX on the server) the renderer falls back on its own.
  if (!window) window.reset(create(0));
  if (!window) {
    whyNot = std::string("cannot create the window: ") + SDL_GetError();
    return false;
  }
  MarkStart("window");
  if (plan.fullScreen) {
    ShowPointer(false);
    mayAskFullScreenAgain = true;  // as after F11: Wine may shrink it back once
  }
  system->WindowCreated(window.get());
  const Uint32 vsync = plan.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | vsync));
  if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE | vsync));
  if (!renderer) {
    whyNot = std::string("cannot create the renderer: ") + SDL_GetError();
    return false;
  }
  MarkStart("renderer");
  SDL_ShowWindow(window.get());
  system->WindowMade(window.get());
  MarkStart("frame fitted");
  WindowSize kept;
  SDL_GetWindowSize(window.get(), &kept.width, &kept.height);
  sizeKeeper.emplace(kept);
  SetWindowIcon(window.get());
  presenter = FramePresenter::Create(renderer.get());
  if (!presenter) {
    whyNot = std::string("cannot create the frame texture: ") + SDL_GetError();
    return false;
  }
  SDL_StopTextInput();  // keys only: no input method may swallow them

  // Until the first frame arrives the window shows the background colour.
  PresentColour(background);
  MarkStart("blank shown");
  return true;
}

}  // namespace

std::unique_ptr<Window> OpenWindow(const std::string& caption, Colour background, std::string& whyNot) {
  whyNot.clear();
  auto opened = std::make_unique<SdlWindow>();
  opened->system = DesktopSystem::Prepare(whyNot);
  if (!opened->system) return nullptr;
  if (!opened->Open(caption, background, whyNot)) {
    opened->system->CannotStart(whyNot);
    ReleaseFontLibrary();  // no font list left reading
    return nullptr;
  }
  return opened;
}

}  // namespace platform
