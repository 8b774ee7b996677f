#pragma once
// What the game calls for its window, drawing, text, keys and timing.
// The entry operation calls the set-up functions, then Start, then the rest once per frame, then Stop.
// Handles name images and fonts; -1 is none, and drawing with it draws nothing.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/canvas/Colour.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"

namespace platform {

class Canvas;

inline constexpr int kNoHandle = -1;

// Set-up, before Start.
void SetWindowCaption(std::string_view caption);
void SetLogFile(bool on);  // accepted and ignored: this layer never writes a log
void SetWindowed(bool windowed);
void SetBackgroundColour(int red, int green, int blue);

// Opens the window, seeds the generator from the millisecond counter. 0, or -1 with a reason on stderr.
int Start();

// One line on stderr, after the program's name: what a player should know but cannot see on screen.
void Warn(std::string_view line);

// Releases everything, closes the window, restores the working directory.
void Stop();

int ProcessMessages();
void SampleKeyboard(std::span<std::uint8_t, 256> keys);
void SelectBackBuffer();
void Clear();
void Present();
void Wait(int ms);

// What the frame shows, in words, for a screen reader: the page says it when it changes; elsewhere the
// window's pixels are all there is, and the words go nowhere.
void DescribeScreen(std::string_view words);

// The back buffer, readable offscreen and on screen alike.
const Canvas& BackBuffer();

// Images: loaded at once, recognised by content. A positive handle or -1.
int LoadImage(const std::string& path);
void DrawImage(int x, int y, int image, bool transparent);
void DrawStretchedImage(int x1, int y1, int x2, int y2, int image, bool transparent);
void DrawCentredImage(int x, int y, int image, bool transparent);
void DrawCircle(int x, int y, int radius, Colour colour, bool filled);

// Text in the default font (16 px, thickness 6; -1 restores 16) or a created one.
void SetDefaultFontSize(int size);
int CreateFont(int size, int thickness);
void DrawText(int x, int y, std::string_view text, Colour colour);
void DrawFormattedText(int x, int y, Colour colour, const char* format, ...) __attribute__((format(printf, 4, 5)));
void DrawFormattedTextWithFont(int x, int y, Colour colour, int font, const char* format, ...)
    __attribute__((format(printf, 5, 6)));

}  // namespace platform
