/*
 * Exercises the score file in a fresh temporary folder per test: runs go in through Add, are
 * looked up with Find, and are read again by another BestScores on the same path to prove they
 * reached the disk. The damaged-file tests write the JSON text by hand, with song, difficulty and
 * field joined by slashes as the key.
 */
#include "lobby/BestScores.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace Pelk::Vexlo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Eight in the evening, local time, on that day of January 2027.
BestScores::DateTime Day(int day) {
  return BestScores::DateTime{std::chrono::local_days(std::chrono::year(2027) / 1 / day)} + 20h;
}

class BestScoresTest : public testing::Test {
 protected:
  std::string Path() const { return (folder.Path() / "best_scores").string(); }

  VexloTest::TempDir folder;
};

TEST_F(BestScoresTest, ARunIsKeptPerSongAndDifficultyWithTheBetterScoreAndAccuracyApart) {
  BestScores scores(Path());
  EXPECT_FALSE(scores.Find("song-a", "normal"));

  const BestScores::Outcome first = scores.Add("song-a", "normal", 900, 0.6f, Day(3));
  EXPECT_FALSE(first.previousBest);
  // A first run has nothing to beat, so it does not count as a new best.
  EXPECT_FALSE(first.newBest);

  const BestScores::Outcome better = scores.Add("song-a", "normal", 1200, 0.5f, Day(4));
  EXPECT_EQ(better.previousBest, 900);
  EXPECT_TRUE(better.newBest);
  EXPECT_EQ(better.record.bestScore, 1200);
  EXPECT_FLOAT_EQ(better.record.bestAccuracy, 0.6f);

  // 1100 points lose to 1200, but 0.9 beats 0.6: the two bests may come from different runs.
  const BestScores::Outcome worse = scores.Add("song-a", "normal", 1100, 0.9f, Day(5));
  EXPECT_FALSE(worse.newBest);
  EXPECT_EQ(worse.record.bestScore, 1200);
  EXPECT_FLOAT_EQ(worse.record.bestAccuracy, 0.9f);
  EXPECT_EQ(worse.record.plays, 3);

  // Another difficulty and another song start apart.
  EXPECT_FALSE(scores.Find("song-a", "hard"));
  EXPECT_FALSE(scores.Find("song-b", "normal"));

  const BestScores reread(Path());
  const auto kept = reread.Find("song-a", "normal");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->bestScore, 1200);
  EXPECT_FLOAT_EQ(kept->bestAccuracy, 0.9f);
  EXPECT_EQ(kept->plays, 3);
  EXPECT_EQ(kept->lastPlayed, Day(5));
}

TEST_F(BestScoresTest, ASongWithoutAKeyIsNotKept) {
  BestScores scores(Path());
  // The caller still gets a record of the run, but nothing is stored and the file is not even
  // created.
  const BestScores::Outcome outcome = scores.Add("", "easy", 500, 1.0f, Day(3));
  EXPECT_EQ(outcome.record.bestScore, 500);
  EXPECT_FALSE(scores.Find("", "easy"));
  EXPECT_FALSE(fs::exists(Path()));
}

TEST_F(BestScoresTest, ATornFileIsSetAsideAndAFreshOneStarted) {
  std::ofstream(Path()) << "{\"song-a/normal/plays\":\"3\",\"song-a/nor";
  BestScores scores(Path());
  EXPECT_FALSE(scores.Find("song-a", "normal"));
  EXPECT_TRUE(fs::exists(Path() + ".unreadable"));
  scores.Add("song-a", "normal", 10, 0.1f, Day(3));
  // One play, not four: the three in the torn text are not salvaged.
  EXPECT_EQ(BestScores(Path()).Find("song-a", "normal")->plays, 1);
}

// A bad field does not spoil its neighbours: the plays read as 2, the score falls to 0 and an
// accuracy of 7 comes back as 1.
TEST_F(BestScoresTest, AValueThatDoesNotReadIsTakenAsAbsent) {
  std::ofstream(Path()) << R"({"song-a/normal/plays":"2","song-a/normal/score":"lots","song-a/normal/accuracy":"7"})";
  const auto record = BestScores(Path()).Find("song-a", "normal");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->plays, 2);
  EXPECT_EQ(record->bestScore, 0);
  EXPECT_FLOAT_EQ(record->bestAccuracy, 1.0f);
}

}  // namespace
}  // namespace Pelk::Vexlo
