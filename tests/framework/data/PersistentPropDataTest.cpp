/*
 * Takes PersistentPropData through restoring, changing and saving on real files, and compares the
 * exact text on disk. Put changes the store in memory, while the file keeps its old text until
 * Save succeeds. Restore copes with a missing or unreadable file by starting empty, whereas a Save
 * that cannot write throws and leaves both the file and the values in memory alone.
 */
#include "framework/data/PersistentPropData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "framework/data/IoUtil.h"
#include "platform/core/io/Log.h"
#include "support/FailingWrites.h"
#include "support/SmallDisk.h"
#include "support/TempDir.h"

namespace PelkGame::Data {
namespace {

namespace fs = std::filesystem;
using IO::IoUtil;

// Goes round the store, so a test can plant text that Save would not write.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(PersistentPropData, MissingFileRestoresEmptyAndSavingCreatesTheFolder) {
  VexloTest::TempDir temp;
  const std::string path = (temp.Path() / "data" / "nested" / "game_data").string();
  PersistentPropData store(path);
  store.Restore();
  EXPECT_FALSE(store.Has("sound"));
  store.Save();
  // An empty store still saves a valid JSON object, and Save makes both missing folders on the
  // way.
  EXPECT_EQ(IoUtil::ReadAllText(path), "{}");
  EXPECT_EQ(store.path, path);
}

TEST(PersistentPropData, SavedSettingsComeBackInANewStore) {
  VexloTest::TempDir temp;
  const std::string path = temp.File("game_data");
  PersistentPropData first(path);
  first.Restore();
  first.Put("sound", true);
  first.Put("best", std::int32_t{120});
  first.Save();
  // Values are saved as strings, true as "True" and 120 as "120", and the keys come out sorted:
  // best precedes sound although it was put second.
  EXPECT_EQ(IoUtil::ReadAllText(path), R"({"best":"120","sound":"True"})");
  EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path()), {}), 1);

  PersistentPropData second(path);
  second.Restore();
  EXPECT_TRUE(second.GetBool("sound", false));
  EXPECT_EQ(second.GetInt("best", 0), 120);
}

TEST(PersistentPropData, FileWithAByteOrderMarkRestores) {
  VexloTest::TempDir temp;
  const std::string path = temp.File("game_data");
  WriteText(path, "\xEF\xBB\xBF{\"sound\":\"False\"}");
  PersistentPropData store(path);
  store.Restore();
  // The fallback is the opposite of the stored value, so false can only have come from the file.
  EXPECT_FALSE(store.GetBool("sound", true));
}

TEST(PersistentPropData, UnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
  VexloTest::TempDir temp;
  const std::string path = temp.File("game_data");
  const std::string truncated = R"({"sound":"True","be)";
  WriteText(path, truncated);

  PersistentPropData store(path);
  {
    Engine::LogCapture log;
    store.Restore();
    // Fatal on purpose, since the lines below index the first entry.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find(path), std::string::npos);
    EXPECT_NE(log.Lines()[0].find(path + ".unreadable"), std::string::npos);
  }
  // The sound entry is complete in the cut-off text, yet nothing is salvaged from it.
  EXPECT_FALSE(store.Has("sound"));
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(IoUtil::ReadAllText(path + ".unreadable"), truncated);

  store.Put("sound", false);
  store.Save();
  // Saving writes a new file at the original path and does not touch the copy set aside.
  EXPECT_EQ(IoUtil::ReadAllText(path + ".unreadable"), truncated);

  // A second bad file does not push out the first one kept aside.
  WriteText(path, "[]");
  PersistentPropData again(path);
  again.Restore();
  EXPECT_EQ(IoUtil::ReadAllText(path + ".unreadable"), truncated);
  // "[]" is valid JSON but not an object, so it counts as unreadable; the plain suffix is taken by
  // then, so this copy gets -2.
  EXPECT_EQ(IoUtil::ReadAllText(path + ".unreadable-2"), "[]");
  EXPECT_FALSE(again.Has("sound"));
}

// A read-only folder: the bad file cannot be set aside. It stays as it is, one line says so, and the
// store runs on defaults in memory without ever saving over it.
TEST(PersistentPropData, AnUnreadableFileThatCannotBeSetAsideIsLeftInPlace) {
  VexloTest::SmallDisk disk(64 * 1024);
  // Where the small disk cannot be mounted the test is skipped, with the reason, instead of
  // failing.
  if (!disk.Mounted()) GTEST_SKIP() << disk.Problem();
  const std::string path = disk.File("game_data");
  WriteText(path, "not json");
  // Has to follow the planting of the bad file; from here on nothing in the folder can be created
  // or renamed.
  disk.MakeReadOnly();

  PersistentPropData store(path);
  Engine::LogCapture log;
  store.Restore();
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("left in place"), std::string::npos) << log.Lines()[0];
  EXPECT_FALSE(store.Has("sound"));
  store.Put("sound", true);
  EXPECT_TRUE(store.GetBool("sound", false));
  EXPECT_THROW(store.Save(), fs::filesystem_error);
  EXPECT_EQ(IoUtil::ReadAllText(path), "not json");
  // One entry means that neither a copy set aside nor a temporary file was made.
  EXPECT_EQ(std::distance(fs::directory_iterator(disk.Path()), {}), 1);
}

TEST(PersistentPropData, FailedSaveLeavesTheFileAndTheStoreAsTheyWere) {
  VexloTest::TempDir temp;
  const std::string path = temp.File("game_data");
  PersistentPropData store(path);
  store.Restore();
  store.Put("sound", true);
  store.Save();

  store.Put("sound", false);
  {
    const VexloTest::FailingWrites full;
    EXPECT_THROW(store.Save(), fs::filesystem_error);
  }
  EXPECT_EQ(IoUtil::ReadAllText(path), R"({"sound":"True"})");
  // With true as the fallback, false shows that the unsaved value is still in the store after the
  // failed Save.
  EXPECT_FALSE(store.GetBool("sound", true));
}

TEST(PersistentPropData, FolderAtThePathRestoresEmptyAndSavingFails) {
  VexloTest::TempDir temp;
  const std::string path = temp.File("game_data");
  PersistentPropData store(path);
  // Starts the store without reading the path; the value put next gives Restore something to
  // clear.
  store.SetupAsEmpty();
  store.Put("sound", true);
  fs::create_directory(path);  // not a file: nothing to read, nothing can replace it
  store.Restore();
  EXPECT_FALSE(store.Has("sound"));
  EXPECT_THROW(store.Save(), fs::filesystem_error);
  EXPECT_TRUE(fs::is_directory(path));
}

}  // namespace
}  // namespace PelkGame::Data
