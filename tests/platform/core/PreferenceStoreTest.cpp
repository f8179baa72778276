/*
 * Checks that preferences survive the trip through their text file, and that damaged files and
 * failed writes lose no more than they must. A store reads its file when it is constructed, the
 * setters and deletes change only memory, and Save writes the result out. That is why the tests
 * open a second store on the same path whenever they want to know what the file holds.
 */
#include "platform/core/io/PreferenceStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "platform/core/io/Log.h"
#include "support/FailingWrites.h"
#include "support/TempDir.h"

namespace {

using Engine::PreferenceStore;
namespace fs = std::filesystem;

class PreferenceStoreTest : public testing::Test {
 protected:
  VexloTest::TempDir dir;
  // Built from dir, so it has to be declared after it. The "sub" folder does not exist yet, so the
  // first Save has to create it.
  fs::path file = dir.Path() / "sub" / PreferenceStore::fileName;
};

TEST_F(PreferenceStoreTest, ValuesSurviveASaveAndReload) {
  {
    PreferenceStore store(file);
    store.SetString("name", "tab\there\nnew line \\ end");
    store.SetString("", "empty key");
    store.SetInt("launches", -42);
    store.SetFloat("volume", 0.1f);
    store.SetFloat("far", std::numeric_limits<float>::infinity());
    EXPECT_TRUE(store.HasUnsavedChanges());
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
  }
  PreferenceStore reloaded(file);
  EXPECT_EQ(reloaded.GetString("name"), "tab\there\nnew line \\ end");
  EXPECT_EQ(reloaded.GetString(""), "empty key");
  EXPECT_EQ(reloaded.GetInt("launches"), -42);
  // Compared exactly, not nearly: the number's text form has to keep enough digits to give back
  // the same float.
  EXPECT_EQ(reloaded.GetFloat("volume"), 0.1f);
  EXPECT_TRUE(std::isinf(reloaded.GetFloat("far")));
  // The saved file is alone in its folder, so saving left no temporary file beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(file).parent_path()), {}), 1);
}

TEST_F(PreferenceStoreTest, KeysHoldingTheFormatsSeparatorsSurviveASaveAndKeepTheOthers) {
  // Tab ends a key in the file and newline ends an entry; backslash starts an escape.
  const std::string keys[] = {"tab\tkey", "line\nbreak", "carriage\rreturn", "back\\slash", "\\t"};
  {
    PreferenceStore store(file);
    store.SetInt("before", 1);
    for (const std::string& key : keys) {
      store.SetString(key, "text of " + key);
      // The suffix puts the separator in the middle of the key, and each typed entry has to escape
      // its key in the same way.
      store.SetInt(key + " count", 7);
      store.SetFloat(key + " level", 0.5f);
    }
    store.SetString("after", "kept");
    ASSERT_TRUE(store.Save());
  }
  Engine::LogCapture log;
  PreferenceStore reloaded(file);
  // A file the store cannot read is logged, so silence means that each entry was understood.
  EXPECT_TRUE(log.Lines().empty());
  for (const std::string& key : keys) {
    SCOPED_TRACE(testing::PrintToString(key));
    EXPECT_EQ(reloaded.GetString(key), "text of " + key);
    EXPECT_EQ(reloaded.GetInt(key + " count"), 7);
    EXPECT_EQ(reloaded.GetFloat(key + " level"), 0.5f);
  }
  EXPECT_EQ(reloaded.GetInt("before"), 1);
  EXPECT_EQ(reloaded.GetString("after"), "kept");
  // A tab written unescaped would have ended "tab\tkey" early and left an entry named "tab".
  EXPECT_FALSE(reloaded.HasKey("tab"));
}

TEST_F(PreferenceStoreTest, TypedGettersFallBackForMissingKeysAndOtherTypes) {
  PreferenceStore store(file);
  store.SetInt("count", 3);
  EXPECT_EQ(store.GetInt("missing", 9), 9);
  EXPECT_EQ(store.GetString("count", "fallback"), "fallback");
  // Numbers are not converted either: the stored int 3 gives the fallback 1.5, not 3.0.
  EXPECT_EQ(store.GetFloat("count", 1.5f), 1.5f);
  // A key holds one value of one type, so the text replaces the int and GetInt falls back to -1
  // instead of finding the old 3.
  store.SetString("count", "now text");
  EXPECT_EQ(store.GetInt("count", -1), -1);
}

TEST_F(PreferenceStoreTest, KeysCanBeDeletedOneByOneOrAll) {
  PreferenceStore store(file);
  store.SetInt("a", 1);
  store.SetInt("b", 2);
  store.DeleteKey("a");
  store.DeleteKey("never there");
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_TRUE(store.HasKey("b"));
  // Saving clears the unsaved mark, so the check after DeleteAll shows that the deletion itself
  // sets it again.
  store.Save();
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_TRUE(store.HasUnsavedChanges());
  store.Save();
  EXPECT_FALSE(PreferenceStore(file).HasKey("b"));
}

TEST_F(PreferenceStoreTest, ChangesReachTheFileOnlyWhenSaved) {
  PreferenceStore store(file);
  store.SetInt("a", 1);
  store.Save();
  store.SetInt("a", 2);
  EXPECT_EQ(PreferenceStore(file).GetInt("a"), 1);
}

TEST_F(PreferenceStoreTest, ADamagedFileIsSetAsideAndTheStoreStartsEmpty) {
  // In turn: a wrong first line, an int that is no number, an unknown type letter after a good
  // entry, an unknown escape, and an empty file. The good "ok" entry must be dropped as well,
  // since one bad line condemns the whole file.
  const char* damaged[] = {
      "not a preference file\n",
      "vexlo-preferences 1\ni count\tseven\n",
      "vexlo-preferences 1\ns ok\tfine\nx what\t1\n",
      "vexlo-preferences 1\ns bad escape\t\\q\n",
      "",
  };
  for (const char* content : damaged) {
    SCOPED_TRACE(content);
    fs::create_directories(file.parent_path());
    // The stream is a temporary, so it is closed at the end of this statement and the content is
    // on file before the store opens it.
    std::ofstream(file, std::ios::binary) << content;
    // The capture has to start before the store is constructed, because the damage is found and
    // logged there.
    Engine::LogCapture log;
    PreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("ok"));
    EXPECT_FALSE(fs::exists(file));
    const fs::path setAside = fs::path(file).concat(".corrupt");
    EXPECT_TRUE(fs::exists(setAside));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find(setAside.string()), std::string::npos);
    // The store works on and its next save replaces the damaged file.
    store.SetInt("fresh", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(file).GetInt("fresh"), 1);
    fs::remove(file);
  }
}

TEST_F(PreferenceStoreTest, AFailedSaveLeavesTheOldFileWhole) {
  PreferenceStore store(file);
  store.SetInt("a", 1);
  ASSERT_TRUE(store.Save());
  store.SetInt("a", 2);
  Engine::LogCapture log;
  {
    // Writes fail only while this object lives, so the checks after the block work with normal
    // files again.
    const VexloTest::FailingWrites full;
    EXPECT_FALSE(store.Save());
  }
  EXPECT_EQ(log.Lines().size(), 1u);
  // The change stays pending, so a later Save can still write it.
  EXPECT_TRUE(store.HasUnsavedChanges());
  EXPECT_EQ(PreferenceStore(file).GetInt("a"), 1);
}

}  // namespace
