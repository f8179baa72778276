/*
 * Works the lobby's stored sound switch, reward flag and dates through their own calls and
 * compares the raw texts left in the store and in the settings file. GameData is one instance
 * shared by the whole process, so the fixture resets the settings folder before and after a test
 * and lends the store a clock frozen at 9:00:00.250 on 10 January 2024. Moving that clock and
 * calling Launch again stands for a later start of the game. Stored answers with a marker for a
 * missing key, so an absent text and an empty one stay apart.
 */
#include "lobby/GameData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "SettingsFolder.h"
#include "framework/data/TextForm.h"
#include "framework/events/EventCentre.h"
#include "framework/events/Listener.h"
#include "lobby/SoundEvt.h"
#include "platform/core/io/Log.h"
#include "platform/core/time/WallClock.h"
#include "support/FailingWrites.h"

namespace Pelk::Vexlo {
namespace {

using namespace std::chrono_literals;
using LobbyTest::SettingsFolder;
using PelkGame::Data::TextForm;

// In January, far from any change of daylight saving time.
Engine::WallClock::TimePoint Local(int day, int hour, int minute = 0, int second = 0, int millisecond = 0) {
  return Engine::WallClock::FromLocal({2024, 1, day, hour, minute, second, millisecond});
}

class GameDataTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { SettingsFolder::Prepare(); }
  void SetUp() override {
    SettingsFolder::Reset();
    clock.Freeze(Local(10, 9, 0, 0, 250));
    data.UseClock(&clock);
  }
  void TearDown() override { SettingsFolder::Reset(); }

  std::string Stored(std::string_view key) const { return data.GetString(key, "(absent)"); }

  Engine::WallClock clock;
  GameData& data = GameData::Instance();
};

TEST_F(GameDataTest, AFirstRunHasSoundOnAndTheRewardDue) {
  EXPECT_TRUE(data.GetSound());
  EXPECT_TRUE(data.DailyReward());
}

TEST_F(GameDataTest, SetSoundStoresTheSwitchAndPublishesIt) {
  std::vector<bool> heard;
  const PelkGame::Framework::Listener<SoundEvt> listener([&](const SoundEvt* e) { heard.push_back(e->on); });
  PelkGame::Framework::EventCentre::Instance().AddListener(listener);
  data.SetSound(false);
  data.SetSound(true);
  data.SetSound(false);
  // The event centre outlives the test and the listener writes into the local vector, so it must
  // come off before the vector goes.
  PelkGame::Framework::EventCentre::Instance().RemoveListener(listener);
  EXPECT_EQ(heard, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(Stored(GameData::key_sound), "False");
  // Saved at once, not only at the next pause or quit.
  EXPECT_NE(SettingsFolder::Text().find("\"key_sound\":\"False\""), std::string::npos) << SettingsFolder::Text();
  EXPECT_FALSE(data.GetSound());
}

TEST_F(GameDataTest, LaunchRecordsTheFirstDayAndRaisesTheRewardOnTheNextCalendarDay) {
  data.Launch();
  EXPECT_EQ(Stored(GameData::key_first_open_date), "1/10/2024 9:00:00 AM");
  EXPECT_EQ(Stored(GameData::key_earliest_launch_date_pre_day), "1/10/2024 9:00:00 AM");
  // Asked with Has because DailyReward answers true for a missing key, so it could not tell a
  // reward that was raised from one that was not.
  EXPECT_FALSE(data.Has(GameData::key_daily_reward));

  clock.Advance(14h + 59min);  // 23:59 the same day
  data.Launch();
  EXPECT_EQ(Stored(GameData::key_earliest_launch_date_pre_day), "1/10/2024 9:00:00 AM");
  EXPECT_FALSE(data.Has(GameData::key_daily_reward));

  clock.Advance(2min);  // 00:01 the next day: a calendar day, not 24 hours
  data.Launch();
  // Just 15 hours and 1 minute have passed since the first launch; the reward comes from the
  // change of date, from the 10th to the 11th.
  EXPECT_EQ(Stored(GameData::key_daily_reward), "True");
  EXPECT_EQ(Stored(GameData::key_earliest_launch_date_pre_day), "1/11/2024 12:01:00 AM");
  EXPECT_EQ(Stored(GameData::key_first_open_date), "1/10/2024 9:00:00 AM");

  data.SetDailyReward(false);  // granted
  clock.Advance(20h);
  data.Launch();
  EXPECT_FALSE(data.DailyReward());
  EXPECT_EQ(Stored(GameData::key_earliest_launch_date_pre_day), "1/11/2024 12:01:00 AM");
}

TEST_F(GameDataTest, AClockSetBackBeforeTheDaysFirstLaunchRaisesNothing) {
  data.Put(GameData::key_first_open_date, "1/12/2024 8:00:00 PM");
  data.Put(GameData::key_earliest_launch_date_pre_day, "1/12/2024 8:00:00 PM");
  // The clock's day lies two days before the recorded one. A date that merely differs is not
  // enough: the reward needs a later day, and the recorded launch is not pulled back to the 10th.
  data.Launch();  // on the 10th
  EXPECT_FALSE(data.Has(GameData::key_daily_reward));
  EXPECT_EQ(Stored(GameData::key_earliest_launch_date_pre_day), "1/12/2024 8:00:00 PM");
  EXPECT_EQ(Stored(GameData::key_first_open_date), "1/12/2024 8:00:00 PM");
}

TEST_F(GameDataTest, TheFirstOpenDateIsKeptAcrossRuns) {
  // With nothing stored, asking is enough to fix the date: the current time is taken and written,
  // so the launch 72 hours later finds it and leaves it alone.
  const GameData::DateTime first = data.FirstOpenDate();
  EXPECT_EQ(TextForm::Format(first), "1/10/2024 9:00:00 AM");
  data.Save();
  clock.Advance(72h);
  data.Restore();
  data.Launch();
  // The stored text ends at whole seconds, so 9:00:00.250 reads back as 9:00:00; the first answer
  // may still carry the 250 ms and is floored to match.
  EXPECT_EQ(data.FirstOpenDate(), std::chrono::floor<std::chrono::seconds>(first));
  EXPECT_EQ(Stored(GameData::key_first_open_date), "1/10/2024 9:00:00 AM");
}

TEST_F(GameDataTest, DaysFromFirstOpenAreWholeDaysAndNeverNegative) {
  const struct {
    const char* what;
    std::chrono::system_clock::duration after;
    std::int32_t days;
  } cases[] = {
      {"the first day", 0s, 0},      {"just under a day", 23h + 59min, 0}, {"1.9 days", 45h + 36min, 1},
      {"ten days", 240h + 1min, 10}, {"opened in the future", -12h, 0},    {"far in the future", -480h, 0},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    data.SetupAsEmpty();
    clock.Freeze(Local(10, 9));
    data.FirstOpenDate();
    clock.Advance(each.after);
    // Days are cut, not rounded: 45 h 36 min is 1.9 days and counts as 1. A clock 12 hours behind
    // the stored date gives 0, not -1.
    EXPECT_EQ(data.DaysFromFirstOpen(), each.days);
  }
}

TEST_F(GameDataTest, StoredTextsThatDoNotReadAreTakenAsAbsentWithOneLine) {
  const struct {
    std::string_view key;
    const char* text;
    std::function<void(GameData&)> read;
    // A switch that does not read keeps its text, since the getter's default is not written back,
    // while a date is replaced by the current time.
    const char* storedAfter;
  } cases[] = {
      {GameData::key_sound, "yes", [](GameData& d) { EXPECT_TRUE(d.GetSound()); }, "yes"},
      {GameData::key_daily_reward, "", [](GameData& d) { EXPECT_TRUE(d.DailyReward()); }, ""},
      {GameData::key_first_open_date, "yesterday",
       [](GameData& d) { EXPECT_EQ(TextForm::Format(d.FirstOpenDate()), "1/10/2024 9:00:00 AM"); },
       "1/10/2024 9:00:00 AM"},
      {GameData::key_earliest_launch_date_pre_day, "13/45/2024 9:00:00 AM",
       [](GameData& d) { EXPECT_EQ(TextForm::Format(d.EarliestLaunchDatePreDay()), "1/10/2024 9:00:00 AM"); },
       "1/10/2024 9:00:00 AM"},
      {GameData::key_earliest_launch_date_pre_day, "True",
       [](GameData& d) {
         d.Launch();
         EXPECT_FALSE(d.Has(GameData::key_daily_reward));
       },
       "1/10/2024 9:00:00 AM"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.key);
    SCOPED_TRACE(each.text);
    data.SetupAsEmpty();
    data.Put(each.key, each.text);
    Engine::LogCapture log;
    each.read(data);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find(each.key), std::string::npos) << log.Lines()[0];
    EXPECT_EQ(Stored(each.key), each.storedAfter);
  }
}

TEST_F(GameDataTest, AFailedSaveLeavesTheOldFileWhole) {
  data.SetSound(false);
  data.Launch();
  data.Save();
  const std::string saved = SettingsFolder::Text();
  ASSERT_NE(saved.find("\"key_sound\":\"False\""), std::string::npos) << saved;

  {
    const VexloTest::FailingWrites full;
    Engine::LogCapture log;
    // SetSound reports a failed save as one log line and carries on, whereas a direct Save throws,
    // so callers of Save have to expect an exception.
    data.SetSound(true);
    ASSERT_EQ(log.Lines().size(), 1u) << "the switch's own save";
    EXPECT_TRUE(log.Lines()[0].starts_with("Settings: could not save")) << log.Lines()[0];
    EXPECT_THROW(data.Save(), std::filesystem::filesystem_error);
  }
  EXPECT_EQ(SettingsFolder::Text(), saved);
  EXPECT_TRUE(data.GetSound());  // the store keeps the change for the next save

  data.Save();
  EXPECT_NE(SettingsFolder::Text().find("\"key_sound\":\"True\""), std::string::npos);
}

}  // namespace
}  // namespace Pelk::Vexlo
