/*
 * Renders a level as text in one pass over its slots, leaving out those equal to 0. The JSON pass
 * fills beats and arrivals side by side, so the same index in both lists means the same beat.
 */
#include "level/LevelText.h"

#include <cmath>
#include <cstddef>

#include "platform/core/io/NumberText.h"

namespace Pelk::Vexlo {

namespace {

std::string JsonNumber(double value) { return std::isfinite(value) ? Engine::NumberText(value) : "null"; }

}  // namespace

std::string LevelText::Lines(const LevelData& level) {
  std::string text = "version: " + std::to_string(level.verstion) + "\nslots: " + std::to_string(level.data.size()) +
                     "\ntotal: " + std::to_string(level.total) +
                     "\nduration: " + Engine::NumberText(level.GetDuration()) + "\n";
  for (std::size_t slot = 0; slot < level.data.size(); ++slot) {
    // -0.0 compares equal to 0 and is skipped; NaN compares unequal and is listed.
    if (level.data[slot] != 0.0f) text += std::to_string(slot) + ":" + Engine::NumberText(level.data[slot]) + "\n";
  }
  return text;
}

std::string LevelText::Json(const LevelData& level, const LevelAttacks& attacks) {
  std::string text = "{\"version\": " + std::to_string(level.verstion) +
                     ", \"slots\": " + std::to_string(level.data.size()) +
                     ", \"total\": " + std::to_string(level.total) +
                     ", \"duration\": " + JsonNumber(level.GetDuration()) + ", \"beats\": [";
  std::string arrivals;
  const char* separator = "";
  for (std::size_t slot = 0; slot < level.data.size(); ++slot) {
    if (level.data[slot] == 0.0f) continue;
    // The division is done in double, so the fraction stays: at 8 intervals a second, slot 12
    // starts at 1.5.
    const double seconds = static_cast<double>(slot) / level.GetIntervalCount();
    text += separator;
    text += "[" + std::to_string(slot) + ", " + JsonNumber(seconds) + ", " + JsonNumber(level.data[slot]) + "]";
    arrivals += separator + Engine::NumberText(seconds + attacks.ArrivalOffset(static_cast<int>(slot)));
    // Changed only after both lists have used it, so neither starts with a comma.
    separator = ", ";
  }
  return text + "], \"arrivals\": [" + arrivals + "]}\n";
}

}  // namespace Pelk::Vexlo
