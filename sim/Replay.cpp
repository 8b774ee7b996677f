// teperino-replay: plays a whole game offscreen from another run's record and checks that every frame is
// the same. The record (the browser page's trace) has one entry a line, in the order the game made them:
//   k 1 44 200   a key sample: the set-1 codes held
//   c 123456     a millisecond counter reading
//   f 0123abcd   a presented frame's fingerprint (FrameHash, hex)
// The game is run unchanged; each key sample and clock reading it asks for is answered from the record, and
// each frame it presents must carry the recorded fingerprint. Run it from the build directory, where the
// pictures are. Exit 0 when every frame matched (a count on stdout), 1 at the first difference or when the
// game ends before the record does, 2 for a bad record.
//   teperino-replay RECORD
#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "platform/Platform.h"
#include "platform/canvas/CanvasHash.h"
#include "platform/offscreen/Offscreen.h"

namespace {

constexpr int kDifferent = 1;
constexpr int kBadRecord = 2;

struct Entry {
  char kind = 0;  // 'k', 'c' or 'f'
  std::vector<std::uint64_t> values;
  int line = 0;
};

std::optional<std::vector<Entry>> ReadRecord(std::istream& in, std::string& error) {
  std::vector<Entry> entries;
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    if (text.empty()) continue;
    Entry entry;
    entry.line = number;
    entry.kind = text[0];
    std::istringstream fields(text.substr(1));
    std::string field;
    while (fields >> field) {
      const int base = entry.kind == 'f' ? 16 : 10;
      std::uint64_t value = 0;
      const auto [end, problem] = std::from_chars(field.data(), field.data() + field.size(), value, base);
      const bool fits = entry.kind != 'k' || value < 256;
      if (problem != std::errc() || end != field.data() + field.size() || !fits) {
        error = "line " + std::to_string(number) + ": bad value '" + field + "'";
        return std::nullopt;
      }
      entry.values.push_back(value);
    }
    const bool known = entry.kind == 'k' || ((entry.kind == 'c' || entry.kind == 'f') && entry.values.size() == 1);
    if (!known || (text.size() > 1 && text[1] != ' ')) {
      error = "line " + std::to_string(number) + ": not a key sample, clock reading or frame";
      return std::nullopt;
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

const char* Name(char kind) {
  switch (kind) {
    case 'k':
      return "a key sample";
    case 'c':
      return "a clock reading";
    default:
      return "a frame";
  }
}

// Answers the game from the record, entry by entry; the first disagreement ends the run.
class Replay {
 public:
  explicit Replay(std::vector<Entry> entries) : entries_(std::move(entries)) {}

  platform::OffscreenHooks Hooks() {
    platform::OffscreenHooks hooks;
    hooks.sampleKeys = [this](std::span<std::uint8_t, 256> keys) {
      std::fill(keys.begin(), keys.end(), std::uint8_t{0});
      if (const Entry* entry = Next('k')) {
        for (const auto code : entry->values) keys[static_cast<std::size_t>(code)] = 1;
      }
    };
    hooks.clock = [this] {
      const Entry* entry = Next('c');
      return entry != nullptr ? static_cast<std::int32_t>(entry->values[0]) : 0;
    };
    hooks.wait = [](int) {};  // the recorded clock already holds every wait
    hooks.present = [this](const platform::Canvas& canvas) {
      const Entry* entry = Next('f');
      if (entry == nullptr) return;
      const std::uint64_t made = platform::FrameHash(canvas);
      if (made != entry->values[0]) {
        Fail("line " + std::to_string(entry->line) + ": frame " + std::to_string(frames_) + " differs (made " +
             Hex(made) + ", recorded " + Hex(entry->values[0]) + ")");
      }
      ++frames_;
    };
    // The record may stop anywhere; so does the replay.
    hooks.processMessages = [this] { return failed_ || next_ >= entries_.size() ? -1 : 0; };
    return hooks;
  }

  bool Failed() const { return failed_; }
  int Frames() const { return frames_; }
  // What the record holds that the game never asked for.
  std::size_t Unused() const { return entries_.size() - std::min(next_, entries_.size()); }
  const std::string& Why() const { return why_; }

 private:
  static std::string Hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, value);
    return text;
  }

  const Entry* Next(char kind) {
    if (failed_ || next_ >= entries_.size()) return nullptr;
    const Entry& entry = entries_[next_];
    if (entry.kind != kind) {
      Fail("line " + std::to_string(entry.line) + ": the game asked for " + Name(kind) + " where the record has " +
           Name(entry.kind));
      return nullptr;
    }
    ++next_;
    return &entry;
  }

  void Fail(std::string why) {
    if (failed_) return;
    failed_ = true;
    why_ = std::move(why);
  }

  std::vector<Entry> entries_;
  std::size_t next_ = 0;
  int frames_ = 0;
  bool failed_ = false;
  std::string why_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: teperino-replay RECORD\n";
    return kBadRecord;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "teperino-replay: cannot read " << argv[1] << "\n";
    return kBadRecord;
  }
  std::string error;
  auto entries = ReadRecord(in, error);
  if (!entries) {
    std::cerr << "teperino-replay: " << argv[1] << ": " << error << "\n";
    return kBadRecord;
  }
  Replay replay(std::move(*entries));
  app::RunGame([&replay] { return platform::StartOffscreen(replay.Hooks()); });
  if (replay.Failed()) {
    std::cerr << "teperino-replay: " << replay.Why() << "\n";
    return kDifferent;
  }
  if (replay.Unused() > 0) {
    std::cerr << "teperino-replay: the game ended with " << replay.Unused() << " entries of the record left\n";
    return kDifferent;
  }
  std::cout << replay.Frames() << " frames equal\n";
  return 0;
}
