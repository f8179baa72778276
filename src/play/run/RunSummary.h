#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Pelk::Vexlo {

// A finished run as the result shows it.
struct RunSummary {
  enum class End { Cleared, Failed, NoFail };

  End end = End::Cleared;
  std::int32_t score = 0;
  // The score had every marked ball that reached the figure been cut.
  std::int32_t possible = 0;
  std::int32_t cuts = 0;
  std::int32_t misses = 0;
  std::int32_t hits = 0;
  std::int32_t bestCombo = 0;
  // Cuts over the marked balls that reached the figure, 0 to 1; 0 when none came.
  float accuracy = 0.0f;
  std::string grade;
  // The best score for the song at this difficulty after this run, and before it; none for a song
  // the game cannot name (nothing is kept for it), and none before its first run.
  std::optional<std::int32_t> best;
  std::optional<std::int32_t> previousBest;
  // This run beat the best before it.
  bool newBest = false;
  // Seconds into the song when the run ended: when health ran out, else when the result came.
  double endSecond = 0.0;

  // S: 95% and no hits; A: 90%; B: 75%; C: 50%; D below; F: the run failed.
  static std::string Grade(float accuracy, std::int32_t hits, End end);
  // "Cleared", "Failed", "No fail".
  static std::string_view Title(End end);
  // As the autoplay line gives it: "cleared", "failed", "nofail".
  static std::string_view Word(End end);
};

}  // namespace Pelk::Vexlo
