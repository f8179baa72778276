#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/data/PersistentPropData.h"
#include "framework/data/TextForm.h"

namespace Engine {
class WallClock;
}

namespace Pelk::Vexlo {

// The saved settings: the sound switch and the launch-date records, in the JSON file "game_data"
// of the private data folder. Restore must run before anything else (the game context does it
// when it is set up); changes reach the file through Save, which replaces it whole. The sound
// switch is saved as soon as it changes, so a disk that is full at quit loses nothing the player
// set earlier.
//
// Dates are the local time of a wall clock: the game's runtime clock once one is in use, else the
// system's. A stored text that does not read as its type is logged and taken as absent, so a
// hand-edited file never stops the game.
class GameData : public PelkGame::Data::PersistentPropData {
 public:
  using DateTime = PelkGame::Data::DateTime;

  static constexpr std::string_view key_sound = "key_sound";
  static constexpr std::string_view key_daily_reward = "key_daily_reward";
  static constexpr std::string_view key_earliest_launch_date_pre_day = "key_earliest_launch_date_pre_day";
  static constexpr std::string_view key_first_open_date = "key_first_open_date";

  // The one instance, bound to "<private data folder>/game_data" when first used.
  static GameData& Instance();

  // The clock dates are read from, which must outlive its use; null for the system's.
  void UseClock(const Engine::WallClock* clock);
  // The local time of that clock, to the microsecond.
  DateTime Now() const;
  // Whether Restore (or SetupAsEmpty) has run: a scene built before the game context has set up
  // (the first one) may read the settings only after restoring them itself.
  bool IsRestored() const { return dic.has_value(); }

  // True when absent.
  bool GetSound() const;
  // Stores the switch, saves the file (SaveOrLog) and publishes a SoundEvt.
  void SetSound(bool value);

  // Save, with a failure logged rather than thrown: the values stay in memory for the next save.
  void SaveOrLog() const;

  // Records the first open and the first launch of each day; the first launch on a later calendar
  // day than the recorded one raises the daily reward. A clock set back raises nothing.
  void Launch();
  // The first launch of the most recent launch day; stores the current time when there is none.
  DateTime EarliestLaunchDatePreDay();

  void SetDailyReward(bool value);
  // True when absent; clearing it once granted is the caller's.
  bool DailyReward() const;

  // Whole days since the first open, never below 0.
  std::int32_t DaysFromFirstOpen();
  // Stores the current time when there is none.
  DateTime FirstOpenDate();

 private:
  explicit GameData(std::string path);

  bool SwitchOrTrue(std::string_view key) const;
  // The stored date, or `now` stored in its place when there is none that reads.
  DateTime DateOrStoreNow(std::string_view key, DateTime now);

  const Engine::WallClock* clock = nullptr;
};

}  // namespace Pelk::Vexlo
