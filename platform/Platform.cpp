// The facade: handle tables for images and fonts, the default font, the back buffer, and the one backend
// that Start or StartOffscreen opened.
#include "platform/Platform.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Window.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/ImageReadAhead.h"
#include "platform/core/StartNotice.h"
#include "platform/core/StartTrace.h"
#include "platform/offscreen/OffscreenWindow.h"
#include "platform/system/Program.h"
#include "platform/system/Warning.h"
#include "platform/text/Font.h"

namespace platform {

namespace {

constexpr int kDefaultFontSize = 16;
constexpr int kDefaultFontThickness = 6;
constexpr std::size_t kFormatBufferBytes = 2048;

// Everything the facade's functions share. The caption and background may be set before a start
// and outlive Stop; the tables, fonts and window belong to one run.
struct PlatformState {
  std::string caption;
  Colour background = MakeColour(0, 0, 0);
  bool started = false;
  std::unique_ptr<Window> window;
  Canvas backBuffer;
  std::vector<std::unique_ptr<Image>> images;
  std::unique_ptr<ImageReadAhead> readAhead;  // from Start to the first frame
  std::vector<std::unique_ptr<Font>> fonts;
  std::map<int, std::unique_ptr<Font>> defaultFonts;  // by size; a failed face is kept as nullptr
  int defaultFontSize = kDefaultFontSize;
  std::filesystem::path savedDirectory;
  StartFindings findings;  // what the start found missing, told once its first frame shows
  bool toldOfStart = false;
  std::function<void(const GlyphBox&, Colour)> glyphDrawn;  // the offscreen caller's, for its tests
};

// Built at the first call, so the setters work before Start. There is one state for the whole
// process, and references into it stay valid between runs.
PlatformState& State() {
  static PlatformState state;
  return state;
}

// Handles are 1-based indices, so that every valid handle is positive and -1 stays "none".
template <typename T>
T* Lookup(const std::vector<std::unique_ptr<T>>& table, int handle) {
  // The sign is checked before the cast, which would turn -1 into a huge index. With three
  // entries, handle 3 gives index 2, while 0 and 4 give nullptr.
  if (handle <= 0 || static_cast<std::size_t>(handle) > table.size()) return nullptr;
  return table[static_cast<std::size_t>(handle - 1)].get();
}

template <typename T>
int Store(std::vector<std::unique_ptr<T>>& table, std::unique_ptr<T> item) {
  // A failed item takes no slot, so handles count successes only: after one success and one
  // failure, the next success gets handle 2.
  if (!item) return kNoHandle;
  table.push_back(std::move(item));
  return static_cast<int>(table.size());
}

// What a font tells of each glyph it draws in this colour: nothing, unless the offscreen caller asked.
std::function<void(const GlyphBox&)> GlyphSink(Colour colour) {
  const auto& glyphDrawn = State().glyphDrawn;
  if (!glyphDrawn) return {};
  // Capturing by reference avoids copying the callback for each draw; it refers to the static
  // state, so it does not dangle when this function returns.
  return [&glyphDrawn, colour](const GlyphBox& box) { glyphDrawn(box, colour); };
}

Font* DefaultFont() {
  PlatformState& state = State();
  auto found = state.defaultFonts.find(state.defaultFontSize);
  // A size missing from the map has not been tried yet; one stored as nullptr has failed. Keeping
  // the two apart means a missing face is looked for once a size in a run, not at every draw.
  if (found == state.defaultFonts.end()) {
    const StartSpanTimer timer(StartSpan::Faces);
    auto font = Font::Create(state.defaultFontSize, kDefaultFontThickness);
    found = state.defaultFonts.emplace(state.defaultFontSize, std::move(font)).first;
  }
  return found->second.get();
}

__attribute__((format(printf, 5, 0))) void DrawFormatted(int x, int y, Colour colour, Font* font, const char* format,
                                                         va_list args) {
  if (font == nullptr) return;
  char buffer[kFormatBufferBytes];
  // Text beyond 2047 bytes is cut, since the last byte holds the terminator. The length returned
  // is that of the uncut text, so only a negative one, a formatting error, stops the draw.
  const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
  if (length < 0) return;
  font->Draw(State().backBuffer, x, y, buffer, colour, GlyphSink(colour));
}

// The part both kinds of start share, called once the window is in place. It reseeds the random
// source from the clock, so a caller wanting a repeatable run must seed after starting.
void BeginRun() {
  PlatformState& state = State();
  std::error_code error;
  // On failure this gives an empty path instead of throwing, and Stop then leaves the working
  // directory alone.
  state.savedDirectory = std::filesystem::current_path(error);
  state.findings = {};
  state.toldOfStart = false;
  state.backBuffer.Clear(state.background);
  state.readAhead = std::make_unique<ImageReadAhead>(ImageReadAhead::WorkersFor(std::thread::hardware_concurrency()));
  SeedRandom(static_cast<std::uint32_t>(MillisecondCount()));
  state.started = true;
}

// A path as the player's system writes it (backslashes on Windows), in UTF-8.
std::string Shown(std::filesystem::path path) {
  // In C++20 u8string() holds char8_t, which does not convert to std::string, so the bytes are
  // copied across unchanged.
  const std::u8string shown = path.make_preferred().u8string();
  return std::string(shown.begin(), shown.end());
}

}  // namespace

void SetWindowCaption(std::string_view caption) { State().caption = caption; }
void SetLogFile(bool) {}
void SetWindowed(bool) {}  // the only mode this layer has
void SetBackgroundColour(int red, int green, int blue) { State().background = MakeColour(red, green, blue); }

int Start() {
  PlatformState& state = State();
  // A second start is refused and leaves the running one untouched. A failed open leaves started
  // false, so the caller may try again.
  if (state.started) return -1;
  std::string whyNot;
  state.window = OpenWindow(state.caption, state.background, whyNot);
  if (!state.window) {
    Warn("cannot start: " + whyNot);
    return -1;
  }
  BeginRun();
  return 0;
}

int StartOffscreen(OffscreenHooks hooks) {
  PlatformState& state = State();
  if (state.started) return -1;
  // Copied before the hooks are moved into the window, since a moved-from function can no longer
  // be relied on.
  state.glyphDrawn = hooks.glyphDrawn;
  state.window = OpenOffscreenWindow(std::move(hooks));
  BeginRun();
  return 0;
}

void Warn(std::string_view line) { WarnLine(line); }

void Stop() {
  PlatformState& state = State();
  if (!state.started) return;
  // Fonts go before the font library, so that none outlives it, and the window goes after
  // everything made during the run. Emptying the tables restarts the handles at 1, so a handle
  // kept from an earlier run may name a different picture or font in the next.
  state.readAhead.reset();
  state.images.clear();
  state.fonts.clear();
  state.defaultFonts.clear();
  state.defaultFontSize = kDefaultFontSize;
  ReleaseFontLibrary();
  state.window.reset();
  // Otherwise a later Start would go on reporting glyphs to the previous offscreen caller.
  state.glyphDrawn = nullptr;
  std::error_code error;
  if (!state.savedDirectory.empty()) std::filesystem::current_path(state.savedDirectory, error);
  state.started = false;
}

// Before Start and after Stop there is no backend: no messages, nothing held, nothing shown.
int ProcessMessages() {
  PlatformState& state = State();
  return state.window ? state.window->ProcessMessages() : 0;
}

void SampleKeyboard(std::span<std::uint8_t, 256> keys) {
  PlatformState& state = State();
  if (state.window) {
    state.window->SampleKeyboard(keys);
  } else {
    std::fill(keys.begin(), keys.end(), std::uint8_t{0});
  }
}

void SelectBackBuffer() {}  // the back buffer is the only drawing target

void Clear() { State().backBuffer.Clear(State().background); }

void Present() {
  PlatformState& state = State();
  if (!state.window) return;
  state.window->Present(state.backBuffer);
  MarkFirstFrame();
  // Runs once a run, at the first frame shown. Pictures loaded after this are read directly from
  // their files, as the read-ahead is gone.
  if (!state.toldOfStart) {
    state.readAhead.reset();  // the start is over, and with it the guessing
    // Over the first frame, so that the player sees what the game looks like without what is missing.
    state.toldOfStart = true;
    const std::string& face = UnusableFace();
    state.findings.unusableFace = Shown(std::u8string(face.begin(), face.end()));  // empty while the face draws
    const std::u8string file = ProgramPath().filename().u8string();
    const std::string notice =
        StartNotice(state.findings, state.caption, file.empty() ? "teperino" : std::string(file.begin(), file.end()));
    if (!notice.empty()) state.window->TellPlayer(notice);
  }
}

void DescribeScreen(std::string_view words) {
  if (State().window) State().window->Describe(words);
}

void Wait(int ms) {
  PlatformState& state = State();
  if (ms <= 0 || !state.window) return;
  const StartSpanTimer timer(StartSpan::Waits);
  state.window->Wait(ms);
}

// A live view, not a snapshot: later drawing shows through the reference, so a caller who wants to
// keep a frame must copy it.
const Canvas& BackBuffer() { return State().backBuffer; }

int LoadImage(const std::string& path) {
  const StartSpanTimer timer(StartSpan::Pictures);
  PlatformState& state = State();
  // Nothing is shared by path: loading the same file twice stores two pictures under two handles.
  const int handle = Store(state.images, state.readAhead ? state.readAhead->Load(path) : LoadImageFile(path));
  ++state.findings.picturesAsked;
  if (handle != kNoHandle) {
    ++state.findings.picturesLoaded;
  } else {
    // Going through u8string makes the path read as UTF-8 on every system, not in the local narrow
    // encoding.
    const std::filesystem::path asked(std::u8string(path.begin(), path.end()));
    state.findings.missingPictures.push_back(Shown(asked.filename()));
    // Only the first failure sets the folder. From /game, a missing img/a.png records /game/img
    // and lists a.png; later failures add just their file names.
    if (state.findings.picturesLookedIn.empty()) {
      std::error_code error;
      state.findings.picturesLookedIn = Shown(std::filesystem::absolute(asked, error).parent_path());
    }
  }
  // Reported after a failure too, so each picture asked for counts as a step.
  if (state.window) state.window->StepDone();
  return handle;
}

void DrawImage(int x, int y, int image, bool transparent) {
  // An unknown handle, kNoHandle included, draws nothing, so callers need not check whether a
  // picture loaded.
  if (const Image* found = Lookup(State().images, image)) State().backBuffer.DrawImage(x, y, *found, transparent);
}

void DrawStretchedImage(int x1, int y1, int x2, int y2, int image, bool transparent) {
  if (const Image* found = Lookup(State().images, image)) {
    State().backBuffer.DrawStretchedImage(x1, y1, x2, y2, *found, transparent);
  }
}

void DrawCentredImage(int x, int y, int image, bool transparent) {
  if (const Image* found = Lookup(State().images, image)) {
    State().backBuffer.DrawCentredImage(x, y, *found, transparent);
  }
}

void DrawCircle(int x, int y, int radius, Colour colour, bool filled) {
  if (filled) State().backBuffer.FillCircle(x, y, radius, colour);  // the game draws only discs
}

// A negative size restores 16. No font is made here: the next draw that uses the default font
// looks the size up and creates it if it is new.
void SetDefaultFontSize(int size) { State().defaultFontSize = size < 0 ? kDefaultFontSize : size; }

int CreateFont(int size, int thickness) {
  const StartSpanTimer timer(StartSpan::Faces);
  PlatformState& state = State();
  // Fonts are numbered apart from pictures, so font 1 and picture 1 can both exist.
  const int handle = Store(state.fonts, Font::Create(size, thickness));
  if (state.window) state.window->StepDone();
  return handle;
}

void DrawText(int x, int y, std::string_view text, Colour colour) {
  // The text goes to the font whole, without the length limit of the formatted calls, and percent
  // signs in it are not interpreted.
  if (Font* font = DefaultFont()) font->Draw(State().backBuffer, x, y, text, colour, GlyphSink(colour));
}

void DrawFormattedText(int x, int y, Colour colour, const char* format, ...) {
  va_list args;
  va_start(args, format);
  DrawFormatted(x, y, colour, DefaultFont(), format, args);
  va_end(args);
}

void DrawFormattedTextWithFont(int x, int y, Colour colour, int font, const char* format, ...) {
  va_list args;
  va_start(args, format);
  // An unknown font handle draws nothing; it does not fall back to the default font.
  DrawFormatted(x, y, colour, Lookup(State().fonts, font), format, args);
  va_end(args);
}

}  // namespace platform
