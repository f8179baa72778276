/*
 * Checks a key-to-object store that keeps values of differing types in std::any and hands them
 * back by the type the caller names. Presence is decided before type: a default serves absent keys
 * only, while an entry of another type throws and an empty entry yields an empty value.
 */
#include "framework/data/RuntimeProptiesData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/data/KeyNotFoundError.h"

namespace PelkGame::Data {
namespace {

struct Level {
  std::vector<float> data;
};

TEST(RuntimeProptiesData, HoldsObjectsOfAnyTypeUnderExactKeys) {
  RuntimeProptiesData board;
  const auto level = std::make_shared<Level>(Level{{0.0f, 52.5f}});
  // The literal is read back below as std::string, so a reader need not ask for const char*.
  board.Put("audio_file", "/music/song.mp3");
  board.Put("level_data", level);
  board.Put("play_cells", 40);

  EXPECT_EQ(board.Get<std::string>("audio_file"), "/music/song.mp3");
  EXPECT_EQ(board.Get<std::shared_ptr<Level>>("level_data"), level);  // the same record, shared
  EXPECT_EQ(board.Get<int>("play_cells"), 40);
  EXPECT_TRUE(board.Has("play_cells"));
  EXPECT_FALSE(board.Has("Play_Cells"));

  board.Put("play_cells", 12);
  EXPECT_EQ(board.Get<int>("play_cells"), 12);
  board.Remove("play_cells");
  board.Remove("never");
  EXPECT_FALSE(board.Has("play_cells"));
  EXPECT_TRUE(board.Has("audio_file"));
  board.RemoveAll();
  EXPECT_FALSE(board.Has("audio_file"));
  EXPECT_FALSE(board.Has("level_data"));
}

TEST(RuntimeProptiesData, MissingKeyFailsWithoutADefaultAndGivesTheDefaultOtherwise) {
  RuntimeProptiesData board;
  EXPECT_THROW(board.Get("audio_file"), KeyNotFoundError);
  EXPECT_THROW(board.Get<std::string>("audio_file"), KeyNotFoundError);
  EXPECT_EQ(board.Get<std::string>("audio_file", "none"), "none");
  EXPECT_EQ(board.Get<int>("play_cells", 30), 30);
}

TEST(RuntimeProptiesData, EntryOfAnotherTypeFailsEvenWithADefault) {
  RuntimeProptiesData board;
  board.Put("play_cells", 40);
  EXPECT_THROW(board.Get<std::string>("play_cells"), std::bad_any_cast);
  // The match is on the exact type: an int entry is not widened to long, and the default 5 does
  // not hide the mismatch.
  EXPECT_THROW(board.Get<long>("play_cells", 5), std::bad_any_cast);
}

TEST(RuntimeProptiesData, EmptyEntryComesBackEmptyNotAsTheDefault) {
  RuntimeProptiesData board;
  board.Put("level_data", std::any());
  // A null entry still counts as present, so the default is passed over and the string comes back
  // as "".
  board.Put("audio_file", nullptr);
  EXPECT_TRUE(board.Has("level_data"));
  EXPECT_FALSE(board.Get("level_data").has_value());
  EXPECT_EQ(board.Get<std::shared_ptr<Level>>("level_data", std::make_shared<Level>()), nullptr);
  EXPECT_EQ(board.Get<std::string>("audio_file", "default"), "");
}

}  // namespace
}  // namespace PelkGame::Data
