/*
 * Keeps one record per song and difficulty as four separate fields in a keyed store. Add looks up
 * the old record through Find, merges the new run into it, writes all four fields back and saves.
 * Reading is lenient: damaged values fall back to defaults or count as absent, so they don't stop
 * a lookup.
 */
#include "lobby/BestScores.h"

#include <algorithm>
#include <utility>

#include "framework/data/FormatError.h"
#include "platform/core/io/DataFolders.h"

namespace Pelk::Vexlo {
namespace {

// "<content key>/<difficulty>/<field>": content keys and difficulty names hold no '/'.
std::string Field(std::string_view contentKey, std::string_view difficulty, std::string_view field) {
  // For key "abc", difficulty "hard" and field "plays" this gives "abc/hard/plays".
  std::string key(contentKey);
  key += '/';
  key += difficulty;
  key += '/';
  key += field;
  return key;
}

}  // namespace

BestScores& BestScores::Instance() {
  static BestScores instance((Engine::DataFolders::PrivateData() / "best_scores").string());
  return instance;
}

BestScores::BestScores(std::string path) : store(std::move(path), "Best scores") { Restore(); }

void BestScores::Restore() { store.RestoreOrEmpty(); }

std::optional<BestScores::Record> BestScores::Find(std::string_view contentKey, std::string_view difficulty) const {
  if (contentKey.empty()) return std::nullopt;
  const std::optional<std::int32_t> plays = Int(Field(contentKey, difficulty, "plays"));
  // The play count decides whether a record exists: without a positive count, the other fields are
  // ignored even if present.
  if (!plays || *plays <= 0) return std::nullopt;
  Record record;
  record.plays = *plays;
  record.bestScore = std::max(0, Int(Field(contentKey, difficulty, "score")).value_or(0));
  record.bestAccuracy = std::clamp(Float(Field(contentKey, difficulty, "accuracy")).value_or(0.0f), 0.0f, 1.0f);
  // An unreadable date leaves lastPlayed at its default and keeps the rest of the record.
  try {
    record.lastPlayed = store.GetDateTime(Field(contentKey, difficulty, "last"), DateTime{});
  } catch (const PelkGame::Data::FormatError&) {
  }
  return record;
}

BestScores::Outcome BestScores::Add(std::string_view contentKey, std::string_view difficulty, std::int32_t score,
                                    float accuracy, DateTime when) {
  Outcome outcome;
  const std::optional<Record> before = Find(contentKey, difficulty);
  Record& record = outcome.record;
  if (before) {
    record = *before;
    outcome.previousBest = before->bestScore;
    // Strictly greater, so equalling the best is not a new best.
    outcome.newBest = score > before->bestScore;
  }
  // Score and accuracy may come from different runs: after a best of 900 at 0.90, a run of 800 at
  // 0.95 leaves 900 and 0.95.
  record.bestScore = std::max(record.bestScore, score);
  record.bestAccuracy = std::max(record.bestAccuracy, std::clamp(accuracy, 0.0f, 1.0f));
  record.plays += 1;
  record.lastPlayed = when;
  // With an empty key Find gave nothing, so the outcome already reads as a first run; leaving here
  // keeps it out of the store.
  if (contentKey.empty()) return outcome;

  store.Put(Field(contentKey, difficulty, "score"), record.bestScore);
  store.Put(Field(contentKey, difficulty, "accuracy"), record.bestAccuracy);
  store.Put(Field(contentKey, difficulty, "plays"), record.plays);
  store.Put(Field(contentKey, difficulty, "last"), record.lastPlayed);
  store.SaveOrKeep();
  return outcome;
}

std::optional<std::int32_t> BestScores::Int(const std::string& key) const {
  // Checking for the key first tells an absent value from a stored 0.
  if (!store.Has(key)) return std::nullopt;
  try {
    return store.GetInt(key, 0);
  } catch (const PelkGame::Data::FormatError&) {
    return std::nullopt;
  }
}

std::optional<float> BestScores::Float(const std::string& key) const {
  if (!store.Has(key)) return std::nullopt;
  try {
    return store.GetFloat(key, 0.0f);
  } catch (const PelkGame::Data::FormatError&) {
    return std::nullopt;
  }
}

}  // namespace Pelk::Vexlo
