#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/data/TextForm.h"
#include "lobby/KeptRecords.h"

namespace Pelk::Vexlo {

// Each song's best results per difficulty, kept by the song's content key in the JSON file
// "best_scores" of the private data folder, beside "game_data". A file that is not a JSON object
// is set aside and a fresh one started, as "game_data" is; a value that does not read as its kind
// is taken as absent. Every recorded run replaces the file whole at once; a failed write is
// logged and the records stay in memory.
class BestScores {
 public:
  using DateTime = PelkGame::Data::DateTime;

  struct Record {
    std::int32_t bestScore = 0;
    // 0 to 1.
    float bestAccuracy = 0.0f;
    std::int32_t plays = 0;
    DateTime lastPlayed{};
  };
  struct Outcome {
    // The song's record after this run.
    Record record;
    // The best score before this run; none on the song's first run at this difficulty.
    std::optional<std::int32_t> previousBest;
    // The run beat the previous best (false on a first run).
    bool newBest = false;
  };

  // The one instance, bound to "<private data folder>/best_scores" and read when first used.
  static BestScores& Instance();
  explicit BestScores(std::string path);

  // Reads the file again (a fresh start reads it once by itself).
  void Restore();

  // None for a song never recorded at that difficulty, or for an empty key.
  std::optional<Record> Find(std::string_view contentKey, std::string_view difficulty) const;
  // Counts the run, keeps the better score and the better accuracy apart, dates it and saves. A
  // run of a song with no key (a level played from a file) is not kept: its outcome is returned
  // as a first run.
  Outcome Add(std::string_view contentKey, std::string_view difficulty, std::int32_t score, float accuracy,
              DateTime when);

 private:
  std::optional<std::int32_t> Int(const std::string& key) const;
  std::optional<float> Float(const std::string& key) const;

  KeptRecords store;
};

}  // namespace Pelk::Vexlo
