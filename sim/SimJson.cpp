/*
 * Builds the JSON object for one frame by appending text in a fixed order, so equal states give
 * equal text that can be compared line by line. Only numbers are inserted, so nothing needs
 * escaping. The result has no line break; the caller adds it.
 */
#include "sim/SimJson.h"

#include <array>
#include <charconv>

namespace sim {

namespace {

// Shortest text that reads back to the same double.
void AppendDouble(std::string& out, double value) {
  // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308, so
  // 32 suffice. to_chars adds no terminator, hence the append up to result.ptr.
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  out.append(buffer.data(), result.ptr);
}

void AppendInt(std::string& out, std::int64_t value) { out += std::to_string(value); }

}  // namespace

std::string FrameJson(int frame, std::int32_t result, const game::Player& player, const game::EnemyList& enemies,
                      const game::BulletList& bullets) {
  std::string out = "{\"frame\":";
  AppendInt(out, frame);
  out += ",\"result\":";
  AppendInt(out, result);
  out += ",\"player\":{\"x\":";
  AppendDouble(out, player.x);
  out += ",\"y\":";
  AppendDouble(out, player.y);
  out += ",\"weapon\":";
  // Enumerations are written as their numeric values, so renumbering them changes the output.
  AppendInt(out, static_cast<std::int32_t>(player.weapon));
  out += ",\"lastShotMs\":";
  AppendInt(out, player.lastShotMs);
  out += ",\"hp\":";
  AppendInt(out, player.hp);
  out += ",\"score\":";
  AppendInt(out, player.score);
  out += "},\"enemies\":[";
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    // A comma goes before each element but the first: three enemies give two commas, an empty list
    // gives [].
    if (i > 0) out += ',';
    out += "{\"x\":";
    AppendDouble(out, enemies[i]->x);
    out += ",\"y\":";
    AppendDouble(out, enemies[i]->y);
    out += ",\"kind\":";
    AppendInt(out, static_cast<std::int32_t>(enemies[i]->kind));
    out += ",\"value\":";
    AppendInt(out, enemies[i]->value);
    out += '}';
  }
  out += "],\"bullets\":[";
  for (std::size_t i = 0; i < bullets.size(); ++i) {
    if (i > 0) out += ',';
    out += "{\"x\":";
    AppendDouble(out, bullets[i]->x);
    out += ",\"y\":";
    AppendDouble(out, bullets[i]->y);
    out += ",\"kind\":";
    AppendInt(out, static_cast<std::int32_t>(bullets[i]->kind));
    out += '}';
  }
  out += "]}";
  return out;
}

}  // namespace sim
