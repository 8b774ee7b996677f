#pragma once
// Canvases and images as rows of letters, so an expected picture reads like the picture.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Image.h"

namespace platform::testing {

// '.' is the background every test clears to; letters are distinct colours; '?' any other colour.
inline const std::map<char, Colour>& Palette() {
  static const std::map<char, Colour> palette = {
      {'.', MakeColour(250, 250, 250)}, {'a', MakeColour(200, 0, 0)},   {'b', MakeColour(0, 200, 0)},
      {'c', MakeColour(0, 0, 200)},     {'d', MakeColour(200, 200, 0)}, {'e', MakeColour(0, 200, 200)},
      {'f', MakeColour(200, 0, 200)},   {'g', MakeColour(90, 90, 90)},  {'h', MakeColour(160, 60, 10)},
      {'i', MakeColour(10, 60, 160)},   {'#', MakeColour(0, 0, 0)},     {'w', MakeColour(255, 255, 255)},
  };
  return palette;
}

using Rows = std::vector<std::string>;

inline Rows Art(const Canvas& canvas) {
  Rows art;
  for (int y = 0; y < canvas.Height(); ++y) {
    std::string& row = art.emplace_back();
    for (int x = 0; x < canvas.Width(); ++x) {
      char found = '?';
      for (const auto& [letter, colour] : Palette()) {
        if (colour == canvas.Pixel(x, y)) found = letter;
      }
      row += found;
    }
  }
  return art;
}

// rows of equal length; ' ' is a fully transparent pixel (an image with alpha).
inline std::unique_ptr<Image> ImageFromArt(const Rows& rows, bool hasAlpha) {
  std::vector<std::uint32_t> argb;
  for (const std::string& row : rows) {
    for (char letter : row) argb.push_back(letter == ' ' ? 0u : (0xff000000u | Palette().at(letter)));
  }
  return MakeImage(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()), hasAlpha, argb);
}

inline Canvas ClearedCanvas(int width, int height) {
  Canvas canvas(width, height);
  canvas.Clear(Palette().at('.'));
  return canvas;
}

}  // namespace platform::testing
