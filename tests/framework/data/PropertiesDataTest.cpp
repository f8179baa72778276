/*
 * Exercises a string-keyed store that holds values as text and exchanges them as one JSON object.
 * Typed Put calls format a value, the typed getters parse the stored text on reading, and Save and
 * Restore carry the entries to and from JSON. The fixture hands every one of its tests an empty
 * store and a temporary directory, and file content is checked through Saved. A store has to be
 * set up before entries are touched, which the last test shows on a bare object.
 */
#include "framework/data/PropertiesData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/data/FormatError.h"
#include "framework/data/IoUtil.h"
#include "framework/data/KeyNotFoundError.h"
#include "platform/core/io/Log.h"
#include "support/TempDir.h"

namespace PelkGame::Data {
namespace {

using namespace std::chrono;
using IO::IoUtil;

// Adds a time of day to a zone-free local date, so expected values do not depend on the time zone
// of the machine.
DateTime At(int y, unsigned mo, unsigned d, int h, int mi, int s, int ms = 0) {
  return DateTime{local_days{year(y) / month(mo) / day(d)} + hours(h) + minutes(mi) + seconds(s) + milliseconds(ms)};
}

class PropertiesDataTest : public ::testing::Test {
 protected:
  // Without this call Has, Put and Save throw std::logic_error, as UseBeforeSetupFailsClearly
  // shows.
  PropertiesDataTest() { store.SetupAsEmpty(); }

  // The file the store saves to, as text.
  std::string Saved() const {
    // Repeated calls write to the same file name, so a shorter second save must leave nothing of
    // the first one behind.
    store.Save(temp.File("props"));
    return IoUtil::ReadAllText(temp.File("props"));
  }

  VexloTest::TempDir temp;
  PropertiesData store;
};

TEST_F(PropertiesDataTest, EachValueTypeIsStoredAsItsTextForm) {
  store.Put("text", "plain");
  store.Put("int", std::int32_t{-42});
  // The value lies below the 32-bit minimum of -2147483648, so a store that narrowed it would be
  // caught here.
  store.Put("long", std::int64_t{-5000000000});
  store.Put("float", 0.1f);
  store.Put("bool", true);
  store.Put("date", At(2024, 3, 5, 14, 7, 9, 750));
  EXPECT_EQ(store.Get("text"), "plain");
  EXPECT_EQ(store.Get("int"), "-42");
  EXPECT_EQ(store.Get("long"), "-5000000000");
  EXPECT_EQ(store.Get("float"), "0.1");
  EXPECT_EQ(store.Get("bool"), "True");
  EXPECT_EQ(store.Get("date"), "3/5/2024 2:07:09 PM");

  EXPECT_EQ(store.GetInt("int", 0), -42);
  EXPECT_EQ(store.GetLong("long", 0), -5000000000);
  EXPECT_EQ(store.GetFloat("float", 0), 0.1f);
  EXPECT_TRUE(store.GetBool("bool", false));
  // The 750 milliseconds put above are absent from the text form, so the value reads back as
  // exactly 14:07:09.
  EXPECT_EQ(store.GetDateTime("date", DateTime{}), At(2024, 3, 5, 14, 7, 9));
  EXPECT_EQ(store.GetString("text", ""), "plain");
}

// Get takes no default and throws for an absent key; the typed getters return whatever default the
// caller passes.
TEST_F(PropertiesDataTest, MissingKeysGiveTheDefaultOrFailWithoutOne) {
  EXPECT_THROW(store.Get("missing"), KeyNotFoundError);
  EXPECT_EQ(store.GetString("missing", ""), "");
  EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
  EXPECT_EQ(store.GetInt("missing", 7), 7);
  EXPECT_EQ(store.GetLong("missing", -7), -7);
  EXPECT_EQ(store.GetFloat("missing", 2.5f), 2.5f);
  EXPECT_TRUE(store.GetBool("missing", true));
  EXPECT_EQ(store.GetDateTime("missing", At(2000, 1, 1, 0, 0, 0)), At(2000, 1, 1, 0, 0, 0));
}

// A default stands in for an absent key only. An entry that is present but malformed throws, so
// callers cannot rely on the default to cover damaged text.
TEST_F(PropertiesDataTest, UnparsableTextFailsInsteadOfGivingTheDefault) {
  store.Put("key", "abc");
  EXPECT_THROW(store.GetInt("key", 1), FormatError);
  EXPECT_THROW(store.GetLong("key", 1), FormatError);
  EXPECT_THROW(store.GetFloat("key", 1), FormatError);
  EXPECT_THROW(store.GetBool("key", true), FormatError);
  EXPECT_THROW(store.GetDateTime("key", DateTime{}), FormatError);
}

TEST_F(PropertiesDataTest, BooleansReadInAnyLetterCaseWithBlanksAround) {
  store.Put("lower", "true");
  store.Put("upper", "  TRUE ");
  EXPECT_TRUE(store.GetBool("lower", false));
  EXPECT_TRUE(store.GetBool("upper", false));
}

TEST_F(PropertiesDataTest, PutReplacesAndRemoveTakesOneKey) {
  store.Put("sound", true);
  store.Put("best", std::int32_t{10});
  store.Put("sound", false);
  // Numbers and booleans are saved as JSON strings. "best" comes first although "sound" was put
  // first, so the file does not follow insertion order.
  EXPECT_EQ(Saved(), R"({"best":"10","sound":"False"})");
  store.Remove("best");
  // Removing an absent key is a silent no-op.
  store.Remove("never");
  EXPECT_EQ(Saved(), R"({"sound":"False"})");
  store.RemoveAll();
  EXPECT_FALSE(store.Has("sound"));
  EXPECT_EQ(Saved(), "{}");
}

TEST_F(PropertiesDataTest, SavedFileIsCompactJsonWithStandardEscapes) {
  store.Put("date", At(2024, 3, 5, 14, 7, 9, 750));
  store.Put("say \"hi\"", "back\\slash\nline\ttab\x01 caf\xC3\xA9 /");
  EXPECT_EQ(
      Saved(),
      "{\"date\":\"3/5/2024 2:07:09 PM\",\"say \\\"hi\\\"\":\"back\\\\slash\\nline\\ttab\\u0001 caf\xC3\xA9 /\"}");
}

TEST_F(PropertiesDataTest, SaveAndRestoreGiveBackEveryEntry) {
  store.Put("name", "Ünïcode \"quoted\"");
  store.Put("volume", 0.75f);
  store.Put("when", At(2024, 3, 5, 14, 7, 9));
  store.Save(temp.File("props"));

  // No SetupAsEmpty here: a successful Restore also makes a fresh store ready for use.
  PropertiesData restored;
  EXPECT_TRUE(restored.Restore(IoUtil::ReadAllText(temp.File("props"))));
  EXPECT_EQ(restored.Get("name"), "Ünïcode \"quoted\"");
  EXPECT_EQ(restored.GetFloat("volume", 0), 0.75f);
  EXPECT_EQ(restored.GetDateTime("when", DateTime{}), At(2024, 3, 5, 14, 7, 9));
}

TEST_F(PropertiesDataTest, RestoreReplacesEarlierEntries) {
  store.Put("old", "gone");
  EXPECT_TRUE(store.Restore(R"({"new":"here"})"));
  EXPECT_FALSE(store.Has("old"));
  EXPECT_EQ(store.Get("new"), "here");
}

TEST_F(PropertiesDataTest, MembersOfOtherKindsReadAsTheirJsonText) {
  // Non-string members are kept as compact JSON text, so [1, "a"] loses its blank. A JSON true is
  // stored as "true", not the "True" that Put writes, and GetBool accepts both. A null member
  // leaves no entry, hence the default 9 below.
  ASSERT_TRUE(store.Restore(R"({"int":3,"neg":-42,"real":2.5,"on":true,"off":false,"none":null,)"
                            R"("list":[1, "a"],"obj":{"k" : "v"}})"));
  EXPECT_EQ(store.Get("int"), "3");
  EXPECT_EQ(store.GetInt("neg", 0), -42);
  EXPECT_EQ(store.GetFloat("real", 0), 2.5f);
  EXPECT_EQ(store.Get("on"), "true");
  EXPECT_TRUE(store.GetBool("on", false));
  EXPECT_FALSE(store.GetBool("off", true));
  EXPECT_FALSE(store.Has("none"));
  EXPECT_EQ(store.GetInt("none", 9), 9);
  EXPECT_EQ(store.Get("list"), R"([1,"a"])");
  EXPECT_EQ(store.Get("obj"), R"({"k":"v"})");
}

TEST_F(PropertiesDataTest, TextThatIsNotAJsonObjectLeavesTheStoreEmptyAndSaysSo) {
  // The list mixes broken JSON with valid JSON whose root is not an object, such as 42 and null;
  // both are refused alike.
  for (const char* content :
       {"", "   ", "{\"sound\":\"True\"", "[1,2]", "42", "\"text\"", "null", "{\"a\":\"b\"} trailing", "not json"}) {
    SCOPED_TRACE(content);
    store.Put("before", "x");
    // A new capture per round keeps the expected count at one line for each refused text.
    Engine::LogCapture log;
    EXPECT_FALSE(store.Restore(content));
    EXPECT_FALSE(store.Has("before"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("not a JSON object"), std::string::npos);
    store.Put("after", "usable");
    EXPECT_EQ(store.Get("after"), "usable");
    store.RemoveAll();
  }
}

// A member nested half a million deep overflowed the stack while its JSON text was written back;
// text nested deeper than the limit now reads as no properties text at all.
TEST_F(PropertiesDataTest, NestingBeyondTheLimitIsNotAPropertiesText) {
  // nested(2) gives {"deep":[[]],"sound":"True"}. The enclosing object is a level too, so limit -
  // 1 arrays reach the limit exactly and limit arrays are the first to exceed it.
  const auto nested = [](std::size_t depth) {
    return "{\"deep\":" + std::string(depth, '[') + std::string(depth, ']') + ",\"sound\":\"True\"}";
  };
  const std::size_t limit = PropertiesData::max_nesting_depth;
  ASSERT_TRUE(store.Restore(nested(limit - 1)));
  EXPECT_EQ(store.Get("deep"), std::string(limit - 1, '[') + std::string(limit - 1, ']'));
  EXPECT_EQ(store.Get("sound"), "True");
  for (const std::size_t depth : {limit, std::size_t{500000}}) {
    SCOPED_TRACE(depth);
    Engine::LogCapture log;
    EXPECT_FALSE(store.Restore(nested(depth)));
    EXPECT_FALSE(store.Has("sound"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("nested deeper than"), std::string::npos) << log.Lines()[0];
  }
}

TEST(PropertiesDataSetup, UseBeforeSetupFailsClearly) {
  PropertiesData store;
  EXPECT_THROW(store.Has("key"), std::logic_error);
  EXPECT_THROW(store.Put("key", "value"), std::logic_error);
  EXPECT_THROW(store.Save("unused"), std::logic_error);
  store.SetupAsEmpty();
  EXPECT_FALSE(store.Has("key"));
}

}  // namespace
}  // namespace PelkGame::Data
