/*
 * Turns command-line numbers and input lines into checked values, accepting a word only if the
 * whole of it is valid. A frame line is split at blanks: the first word goes through ParseNumber
 * as the time, and the others are looked up as keys by name, then by number. Failure gives an
 * empty optional, and the line parser also names the offending word.
 */
#include "sim/SimInput.h"

#include <array>
#include <charconv>
#include <utility>

namespace sim {

namespace {

// Names are matched exactly, case included: "z" is not a key.
constexpr std::array<std::pair<std::string_view, game::KeyCode>, 7> kKeyNames{{
    {"Escape", game::kKeyEscape},
    {"Z", game::kKeyZ},
    {"X", game::kKeyX},
    {"Up", game::kKeyUp},
    {"Down", game::kKeyDown},
    {"Left", game::kKeyLeft},
    {"Right", game::kKeyRight},
}};

std::optional<int> ParseKey(std::string_view word) {
  for (const auto& [name, code] : kKeyNames) {
    if (word == name) return code;
  }
  if (auto code = ParseNumber(word, 0, 255)) return static_cast<int>(*code);
  return std::nullopt;
}

// '\r' counts as blank so that lines ending in CRLF parse, since getline removes only the '\n'.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

std::optional<std::int64_t> ParseNumber(std::string_view text, std::int64_t low, std::int64_t high) {
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    // Refuses signs, which from_chars would accept as a leading minus. Leading zeros pass: "007"
    // gives 7.
    if (c < '0' || c > '9') return std::nullopt;
  }
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Digits alone can still overflow 64 bits; from_chars then reports an error and the number is
  // refused.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

std::optional<FrameInput> ParseFrameLine(std::string_view line, std::string& error) {
  FrameInput frame;
  bool haveMs = false;
  std::size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && IsSpace(line[pos])) ++pos;
    // Only trailing blanks were left, so there is no further word.
    if (pos == line.size()) break;
    std::size_t end = pos;
    while (end < line.size() && !IsSpace(line[end])) ++end;
    const std::string_view word = line.substr(pos, end - pos);
    pos = end;
    if (!haveMs) {
      const auto ms = ParseNumber(word, 0, kMaxCounter);
      if (!ms) {
        error = "bad millisecond count '" + std::string(word) + "' (0 to 2147483647)";
        return std::nullopt;
      }
      frame.ms = static_cast<std::int32_t>(*ms);
      haveMs = true;
      continue;
    }
    const auto key = ParseKey(word);
    if (!key) {
      error = "unknown key '" + std::string(word) + "'";
      return std::nullopt;
    }
    // Naming a key twice, or by both name and code, just sets it again.
    frame.keys[static_cast<std::size_t>(*key)] = 1;
  }
  // A blank line is an error, not an idle frame; a frame without keys is written as the time
  // alone, such as "16".
  if (!haveMs) {
    error = "empty line: expected 'MS [KEY ...]'";
    return std::nullopt;
  }
  return frame;
}

}  // namespace sim
