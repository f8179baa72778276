/*
 * Checks the player's settings against the file they are kept in: the defaults of a first run, the
 * clamping and publishing done by the setters, and how the getters read bad stored values. Each
 * test starts from a reset folder, as GameData is one shared instance. To prove that a value was
 * saved, that instance is emptied and restored before reading.
 */
#include "lobby/PlayerSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SettingsFolder.h"
#include "framework/events/EventCentre.h"
#include "framework/events/Listener.h"
#include "lobby/GameData.h"

namespace Pelk::Vexlo {
namespace {

using LobbyTest::SettingsFolder;

class PlayerSettingsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { SettingsFolder::Prepare(); }
  void SetUp() override { SettingsFolder::Reset(); }
  void TearDown() override { SettingsFolder::Reset(); }

  // What a fresh run reads from the file.
  static GameData& Reread() {
    // Emptied first, so that a value read afterwards comes from the file and not from memory.
    GameData::Instance().RemoveAll();
    GameData::Instance().Restore();
    return GameData::Instance();
  }

  // Built before SetUp resets the folder, so it must hold no copies: the last test puts values
  // after this exists and reads them through it.
  PlayerSettings settings;
};

TEST_F(PlayerSettingsTest, AFirstRunReadsTheDefaults) {
  EXPECT_EQ(settings.MusicVolume(), 100);
  EXPECT_EQ(settings.EffectsVolume(), 100);
  EXPECT_EQ(settings.AudioOffsetMs(), 0);
  EXPECT_EQ(settings.VisualOffsetMs(), 0);
  EXPECT_EQ(settings.GetControls(), PlayerSettings::Controls::Sticks);
  EXPECT_FALSE(settings.Fullscreen());
  EXPECT_EQ(settings.GetEffects(), PlayerSettings::Effects::Full);
  EXPECT_EQ(settings.GetDifficulty(), PlayerSettings::Difficulty::Normal);
  EXPECT_FALSE(settings.NoFail());
  EXPECT_EQ(settings.GetAntialiasing(), PlayerSettings::Antialiasing::Auto);
  EXPECT_FALSE(settings.HelpSeen());
}

TEST_F(PlayerSettingsTest, EveryChangeIsClampedSavedAtOnceAndPublished) {
  std::vector<std::string> heard;
  const PelkGame::Framework::Listener<SettingsEvt> listener([&](const SettingsEvt* e) { heard.push_back(e->key); });
  PelkGame::Framework::EventCentre::Instance().AddListener(listener);
  // The limits show in the reread: 130 becomes 100, -4 becomes 0 and -2500 becomes -1000, while 35
  // lies in range and stays.
  settings.SetMusicVolume(130);
  settings.SetEffectsVolume(-4);
  settings.SetAudioOffsetMs(-2500);
  settings.SetVisualOffsetMs(35);
  settings.SetDifficulty(PlayerSettings::Difficulty::Hard);
  settings.SetControls(PlayerSettings::Controls::Buttons);
  settings.SetWindowSize(960, 540);
  PelkGame::Framework::EventCentre::Instance().RemoveListener(listener);

  const PlayerSettings reread(Reread());
  EXPECT_EQ(reread.MusicVolume(), 100);
  EXPECT_EQ(reread.EffectsVolume(), 0);
  EXPECT_EQ(reread.AudioOffsetMs(), -1000);
  EXPECT_EQ(reread.VisualOffsetMs(), 35);
  EXPECT_EQ(reread.GetDifficulty(), PlayerSettings::Difficulty::Hard);
  EXPECT_EQ(reread.GetControls(), PlayerSettings::Controls::Buttons);
  EXPECT_EQ(reread.WindowWidth(), 960);
  EXPECT_EQ(reread.WindowHeight(), 540);
  // Keys come in the order of the calls. SetWindowSize stores two values but publishes once, under
  // the height's key, so seven calls give seven keys.
  EXPECT_EQ(heard, (std::vector<std::string>{
                       std::string(PlayerSettings::key_music_volume), std::string(PlayerSettings::key_effects_volume),
                       std::string(PlayerSettings::key_audio_offset), std::string(PlayerSettings::key_visual_offset),
                       std::string(PlayerSettings::key_difficulty), std::string(PlayerSettings::key_controls),
                       std::string(PlayerSettings::key_window_height)}));
}

TEST_F(PlayerSettingsTest, AStoredValueOfTheWrongKindOrOutOfRangeReadsAsItsDefaultOrItsBound) {
  GameData& data = GameData::Instance();
  // Put goes past the setters, so the getters must cope: "loud" gives the default 100, but 99999
  // gives the bound 1000, not the default 0.
  data.Put(PlayerSettings::key_music_volume, "loud");
  data.Put(PlayerSettings::key_audio_offset, 99999);
  data.Put(PlayerSettings::key_difficulty, "nightmare");
  data.Put(PlayerSettings::key_no_fail, "perhaps");
  EXPECT_EQ(settings.MusicVolume(), 100);
  EXPECT_EQ(settings.AudioOffsetMs(), 1000);
  EXPECT_EQ(settings.GetDifficulty(), PlayerSettings::Difficulty::Normal);
  EXPECT_FALSE(settings.NoFail());
}

}  // namespace
}  // namespace Pelk::Vexlo
