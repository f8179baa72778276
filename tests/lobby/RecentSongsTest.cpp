/*
 * Plays made-up songs into a RecentSongs kept in a scratch folder and checks what it lists and
 * what its file holds. Songs are compared mostly by their content keys, in list order. Many cases
 * open a second RecentSongs on the same path to see what a later run would read, which works only
 * because each change is already on disk by then. Others write the file by hand, or search its raw
 * text, to pin down how it copes with damage and what it forgets.
 */
#include "lobby/RecentSongs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace Pelk::Vexlo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Counts from 14:00 local time on 5 March 2027, so Minute(7) is 2:07 PM and a larger number is a
// later play.
RecentSongs::DateTime Minute(int minute) {
  return RecentSongs::DateTime{std::chrono::local_days(std::chrono::year(2027) / 3 / 5)} + 14h +
         std::chrono::minutes(minute);
}

// Each field depends on n, so a value taken from the wrong song shows: number 1 lasts 61 seconds
// and was played at 14:01. A higher n was also played later, which gives the expected order.
RecentSongs::Song SongNumber(int n) {
  return {"key-" + std::to_string(n),  "/music/" + std::to_string(n) + ".ogg", "Song " + std::to_string(n),
          "Band " + std::to_string(n), 60.0f + static_cast<float>(n),          Minute(n)};
}

std::vector<std::string> Keys(const std::vector<RecentSongs::Song>& songs) {
  std::vector<std::string> keys;
  for (const auto& song : songs) keys.push_back(song.contentKey);
  return keys;
}

class RecentSongsTest : public testing::Test {
 protected:
  std::string Path() const { return (folder.Path() / "recent_songs").string(); }
  std::string Text() const {
    std::ifstream file(Path());
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  VexloTest::TempDir folder;
};

TEST_F(RecentSongsTest, SongsComeNewestFirstAndAReplayMovesItsSongToTheFront) {
  RecentSongs recent(Path());
  EXPECT_TRUE(recent.Newest().empty());
  for (int n : {1, 2, 3}) recent.Played(SongNumber(n));
  EXPECT_EQ(Keys(recent.Newest()), (std::vector<std::string>{"key-3", "key-2", "key-1"}));
  EXPECT_EQ(Keys(recent.Newest(2)), (std::vector<std::string>{"key-3", "key-2"}));

  // The same content key with another path and a later time: the entry must be replaced, not added
  // a second time.
  RecentSongs::Song again = SongNumber(1);
  again.file = "/music/moved/1.ogg";
  again.played = Minute(40);
  recent.Played(again);
  EXPECT_EQ(Keys(recent.Newest()), (std::vector<std::string>{"key-1", "key-3", "key-2"}));

  // What a later run reads.
  const RecentSongs reread(Path());
  const auto kept = reread.Find("key-1");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->file, "/music/moved/1.ogg");
  EXPECT_EQ(kept->title, "Song 1");
  EXPECT_EQ(kept->artist, "Band 1");
  EXPECT_FLOAT_EQ(kept->seconds, 61.0f);
  EXPECT_EQ(kept->played, Minute(40));
  EXPECT_EQ(Keys(reread.Newest()), (std::vector<std::string>{"key-1", "key-3", "key-2"}));
  EXPECT_FALSE(fs::exists(Path() + ".tmp")) << "each save replaced the file whole";
}

TEST_F(RecentSongsTest, AtMostAHundredAreRememberedAndTheOldestGoWithEverythingOfThem) {
  RecentSongs recent(Path());
  // 103 songs are three more than the list holds, so keys 1 to 3 drop out and 4 to 103 stay.
  for (int n = 1; n <= 103; ++n) recent.Played(SongNumber(n));
  const std::vector<RecentSongs::Song> newest = recent.Newest();
  ASSERT_EQ(newest.size(), RecentSongs::max_remembered);
  EXPECT_EQ(newest.front().contentKey, "key-103");
  EXPECT_EQ(newest.back().contentKey, "key-4");
  for (int n : {1, 2, 3}) {
    EXPECT_FALSE(recent.Find("key-" + std::to_string(n)));
    // The opening quote and the slash pin the whole key: a bare key-1 would also match key-10 or
    // key-103, which are still there.
    EXPECT_EQ(Text().find("\"key-" + std::to_string(n) + "/"), std::string::npos) << n;
  }
}

TEST_F(RecentSongsTest, ARemovedSongLeavesTheListAndTheFile) {
  RecentSongs recent(Path());
  for (int n : {1, 2, 3}) recent.Played(SongNumber(n));
  recent.Remove("key-2");
  // No song has this key; removing it must leave the others alone.
  recent.Remove("key-9");
  EXPECT_EQ(Keys(recent.Newest()), (std::vector<std::string>{"key-3", "key-1"}));
  EXPECT_EQ(Text().find("key-2"), std::string::npos);
  EXPECT_EQ(Keys(RecentSongs(Path()).Newest()), (std::vector<std::string>{"key-3", "key-1"}));
}

TEST_F(RecentSongsTest, AKeyThatCouldNotBeAContentKeyIsNotKept) {
  RecentSongs recent(Path());
  // In the file a slash parts the key from the field name and a newline parts the keys in the
  // order, so a key with either could not be read back.
  for (const char* key : {"", "a/b", "two\nlines"}) {
    RecentSongs::Song song = SongNumber(1);
    song.contentKey = key;
    recent.Played(song);
  }
  EXPECT_TRUE(recent.Newest().empty());
  EXPECT_FALSE(fs::exists(Path()));
}

TEST_F(RecentSongsTest, ATornFileIsSetAsideAndASongWhoseValuesDoNotReadIsLeftOut) {
  // The stream is a temporary, closed at the end of the statement, so the torn text is on disk
  // before RecentSongs opens it.
  std::ofstream(Path()) << "{\"order\":\"key-1\",\"key-1/fi";
  {
    RecentSongs recent(Path());
    EXPECT_TRUE(recent.Newest().empty());
    EXPECT_TRUE(fs::exists(Path() + ".unreadable"));
    recent.Played(SongNumber(4));
    EXPECT_EQ(Keys(RecentSongs(Path()).Newest()), (std::vector<std::string>{"key-4"}));
  }
  // In a raw string the \n stays a backslash and an n, which the JSON reader turns into the line
  // break between keys. Of the three keys named, key-1 has a length that is no number, key-2 lacks
  // title, artist and length, and key-3 has no fields.
  std::ofstream(Path()) << R"({"order":"key-1\nkey-2\nkey-3","key-1/file":"/a.ogg","key-1/seconds":"long",)"
                           R"("key-2/file":"/b.ogg","key-2/played":"3/5/2027 2:07:09 PM"})";
  const RecentSongs recent(Path());
  const std::vector<RecentSongs::Song> songs = recent.Newest();
  ASSERT_EQ(Keys(songs), (std::vector<std::string>{"key-2"})) << "key-1 does not read, key-3 holds nothing";
  EXPECT_EQ(songs[0].played, Minute(7) + 9s);
  EXPECT_EQ(songs[0].title, "");
}

}  // namespace
}  // namespace Pelk::Vexlo
