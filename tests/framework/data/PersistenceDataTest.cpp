/*
 * Tests typed access to the process-wide preference store: defaults for absent keys, values read
 * back, text that cannot be parsed, deletion and saving. Values of different types share one set
 * of keys and can be read back as another type, which several tests use to see the stored form.
 * The suite first points the data folder at a private one, then the store is cleared around each
 * test.
 */
#include "framework/data/PersistenceData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "framework/data/FormatError.h"
#include "platform/core/io/DataFolders.h"
#include "platform/core/io/PreferenceStore.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace PelkGame::Data {
namespace {

using namespace std::chrono;

// Reads the fields as local time, so the expected dates follow the machine's time zone.
DateTime At(int y, unsigned mo, unsigned d, int h, int mi, int s, int ms = 0) {
  return DateTime{local_days{year(y) / month(mo) / day(d)} + hours(h) + minutes(mi) + seconds(s) + milliseconds(ms)};
}

// The shared store is loaded once per process, so every case of the suite shares one private data
// folder and starts from an empty store.
class PersistenceDataTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Function statics last until the process exits, so the folder and the variable stay valid for
    // as long as the shared store may use them. They are destroyed in reverse order: the variable
    // is restored before the folder goes.
    static const std::unique_ptr<VexloTest::TempDir> folder = std::make_unique<VexloTest::TempDir>();
    static const VexloTest::ScopedEnv privateData(Engine::DataFolders::privateDataVariable, folder->Path().string());
  }
  void SetUp() override { PersistenceData::Clear(); }
  void TearDown() override { PersistenceData::Clear(); }
};

TEST_F(PersistenceDataTest, AbsentKeysGiveTheCallersValue) {
  EXPECT_EQ(PersistenceData::GetString("name", "none"), "none");
  EXPECT_EQ(PersistenceData::GetInt("count", 7), 7);
  // The value does not fit in 32 bits, so a default narrowed to int on the way would show.
  EXPECT_EQ(PersistenceData::GetLong("big", -5000000000), -5000000000);
  EXPECT_EQ(PersistenceData::GetDate("when", At(2020, 1, 2, 3, 4, 5)), At(2020, 1, 2, 3, 4, 5));
  EXPECT_TRUE(PersistenceData::GetBool("on", true));
  EXPECT_FALSE(PersistenceData::GetBool("on", false));
  EXPECT_FALSE(PersistenceData::HasKey("name"));
}

TEST_F(PersistenceDataTest, ValuesReadBackAsStored) {
  PersistenceData::SetString("name", "pelk");
  PersistenceData::SetInt("count", -3);
  PersistenceData::SetLong("big", 9000000000);
  PersistenceData::SetDate("when", At(2024, 3, 5, 14, 7, 9, 750));
  PersistenceData::SetBool("on", true);
  PersistenceData::SetBool("off", false);
  EXPECT_EQ(PersistenceData::GetString("name", ""), "pelk");
  EXPECT_EQ(PersistenceData::GetInt("count", 0), -3);
  EXPECT_EQ(PersistenceData::GetLong("big", 0), 9000000000);
  EXPECT_EQ(PersistenceData::GetString("big", ""), "9000000000");
  // The 750 milliseconds are lost, because the date is stored as text that stops at seconds, as
  // the next check shows.
  EXPECT_EQ(PersistenceData::GetDate("when", DateTime{}), At(2024, 3, 5, 14, 7, 9));
  EXPECT_EQ(PersistenceData::GetString("when", ""), "3/5/2024 2:07:09 PM");
  EXPECT_TRUE(PersistenceData::GetBool("on", false));
  EXPECT_FALSE(PersistenceData::GetBool("off", true));
  // A bool is stored as the integer 1 or 0, so it can also be read as an int.
  EXPECT_EQ(PersistenceData::GetInt("on", 0), 1);
}

TEST_F(PersistenceDataTest, OnlyTheIntegerOneReadsAsTrue) {
  PersistenceData::SetInt("on", 2);
  // The key is present, so the default of true is not used: 2 is simply not 1.
  EXPECT_FALSE(PersistenceData::GetBool("on", true));
}

TEST_F(PersistenceDataTest, EmptyDateTextGivesTheDefault) {
  PersistenceData::SetString("when", "");
  EXPECT_EQ(PersistenceData::GetDate("when", At(1999, 12, 31, 23, 59, 59)), At(1999, 12, 31, 23, 59, 59));
}

TEST_F(PersistenceDataTest, UnreadableTextFailsInsteadOfGivingTheDefault) {
  PersistenceData::SetString("big", "abc");
  PersistenceData::SetString("when", "yesterday");
  // The default covers an absent key, not a damaged value, so the caller learns of the damage by
  // an exception.
  EXPECT_THROW(PersistenceData::GetLong("big", 1), FormatError);
  EXPECT_THROW(PersistenceData::GetDate("when", DateTime{}), FormatError);
}

TEST_F(PersistenceDataTest, DeletingKeys) {
  for (const char* key : {"a", "b", "c"}) PersistenceData::SetInt(key, 1);
  PersistenceData::DeleteKey("a");
  EXPECT_FALSE(PersistenceData::HasKey("a"));
  // A key that is not there is passed over, and the others in the list are still deleted.
  PersistenceData::DeleteKeys({"b", "missing"});
  EXPECT_FALSE(PersistenceData::HasKey("b"));
  EXPECT_TRUE(PersistenceData::HasKey("c"));
  PersistenceData::Clear();
  EXPECT_FALSE(PersistenceData::HasKey("c"));
}

TEST_F(PersistenceDataTest, SaveWritesTheStoreToItsFile) {
  PersistenceData::SetLong("big", 9000000000);
  PersistenceData::SetBool("on", true);
  ASSERT_TRUE(PersistenceData::Save());
  // A second store built on the same file sees what reached the disk, where the shared one would
  // answer from memory.
  const Engine::PreferenceStore reread(Engine::PreferenceStore::Shared().File());
  EXPECT_EQ(reread.GetString("big"), "9000000000");
  EXPECT_EQ(reread.GetInt("on"), 1);
}

}  // namespace
}  // namespace PelkGame::Data
