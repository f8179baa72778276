/*
 * Keeps the sound switch, the daily reward flag and the launch dates in the property store and
 * supplies a usable value when one is missing or unreadable. The switches fall back to true
 * without storing it, while the dates go through DateOrStoreNow, so merely asking for a date can
 * write one into the store. SetSound saves the file itself; the other changes stay in memory until
 * something saves.
 */
#include "lobby/GameData.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "framework/data/FormatError.h"
#include "framework/events/EventCentre.h"
#include "lobby/SoundEvt.h"
#include "platform/core/io/DataFolders.h"
#include "platform/core/io/Log.h"
#include "platform/core/time/WallClock.h"

namespace Pelk::Vexlo {
namespace {

namespace chrono = std::chrono;

GameData::DateTime ToDateTime(const Engine::LocalDateTime& local) {
  const chrono::year_month_day date{chrono::year(local.year), chrono::month(static_cast<unsigned>(local.month)),
                                    chrono::day(static_cast<unsigned>(local.day))};
  return GameData::DateTime{chrono::local_days(date) + chrono::hours(local.hour) + chrono::minutes(local.minute) +
                            chrono::seconds(local.second) + chrono::milliseconds(local.millisecond)};
}

// Compares calendar days, not elapsed time: 23:59 and 00:01 two minutes later are different days.
bool SameCalendarDay(GameData::DateTime a, GameData::DateTime b) {
  return chrono::floor<chrono::days>(a) == chrono::floor<chrono::days>(b);
}

}  // namespace

GameData& GameData::Instance() {
  static GameData instance((Engine::DataFolders::PrivateData() / "game_data").string());
  return instance;
}

GameData::GameData(std::string path) : PersistentPropData(std::move(path)) {}

void GameData::UseClock(const Engine::WallClock* wallClock) { clock = wallClock; }

bool GameData::GetSound() const { return SwitchOrTrue(key_sound); }

// The event goes out last, so a listener that reads GetSound sees the new value. It also goes out
// after a failed write, as SaveOrLog throws no std::exception on.
void GameData::SetSound(bool value) {
  Put(key_sound, value);
  SaveOrLog();
  SoundEvt e;
  e.on = value;
  PelkGame::Framework::EventCentre::Instance().Dispatch(&e);
}

void GameData::SaveOrLog() const {
  try {
    Save();
  } catch (const std::exception& error) {
    Engine::Log::Error(std::string("Settings: could not save (") + error.what() + "); the change holds until quit.");
  }
}

void GameData::Launch() {
  const DateTime now = Now();
  if (!Has(key_first_open_date)) Put(key_first_open_date, now);
  // With no stored date this stores and returns `now`, so the very first launch leaves at the next
  // line.
  const DateTime earliest = DateOrStoreNow(key_earliest_launch_date_pre_day, now);
  if (!(earliest < now)) return;
  // With 1 May 09:00 stored, a launch at 18:00 that day changes nothing; one on 2 May at 00:05
  // raises the reward and becomes the stored date.
  if (SameCalendarDay(earliest, now)) return;
  SetDailyReward(true);
  Put(key_earliest_launch_date_pre_day, now);
}

GameData::DateTime GameData::EarliestLaunchDatePreDay() {
  return DateOrStoreNow(key_earliest_launch_date_pre_day, Now());
}

void GameData::SetDailyReward(bool value) { Put(key_daily_reward, value); }

bool GameData::DailyReward() const { return SwitchOrTrue(key_daily_reward); }

std::int32_t GameData::DaysFromFirstOpen() {
  const DateTime now = Now();
  // Counts full 24-hour spans: 47 hours give 1.96, cut to 1. If FirstOpenDate has to store a date
  // here, it reads the clock after `now`, and the tiny negative result ends as 0.
  const double days = chrono::duration<double, chrono::days::period>(now - FirstOpenDate()).count();
  return std::max(0, static_cast<std::int32_t>(std::trunc(days)));
}

GameData::DateTime GameData::FirstOpenDate() { return DateOrStoreNow(key_first_open_date, Now()); }

GameData::DateTime GameData::Now() const {
  static const Engine::WallClock system;
  return ToDateTime((clock ? *clock : system).LocalNow());
}

bool GameData::SwitchOrTrue(std::string_view key) const {
  try {
    return GetBool(key, true);
  } catch (const PelkGame::Data::FormatError& error) {
    Engine::Log::Warning("Settings: \"" + std::string(key) + "\" is no switch (" + error.what() + "); taken as on.");
    return true;
  }
}

GameData::DateTime GameData::DateOrStoreNow(std::string_view key, DateTime now) {
  if (Has(key)) {
    try {
      return GetDateTime(key, now);
    } catch (const PelkGame::Data::FormatError& error) {
      Engine::Log::Warning("Settings: \"" + std::string(key) + "\" is no date (" + error.what() +
                           "); the current time takes its place.");
    }
  }
  // Reached for an absent key and for an unreadable text, which is overwritten, so the warning is
  // not repeated at the next read.
  Put(key, now);
  return now;
}

}  // namespace Pelk::Vexlo
