#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/events/EventArgs.h"

namespace Pelk::Vexlo {

class GameData;

// The player's choices beyond the sound switch, kept in the same saved settings (GameData's
// "game_data") under keys of their own. Every setter clamps its value to what the game can use,
// stores it, saves the file at once (a failed write is logged; the value stays in memory) and
// publishes a SettingsEvt naming the key, so whoever applies a setting (the mixer's volume, the
// window's fullscreen) follows it. A stored value that does not read as its kind, or lies outside
// its range, reads as its default (clamped), so a hand-edited file never stops the game.
class PlayerSettings {
 public:
  enum class Controls { Sticks, Buttons };
  enum class Effects { Full, Reduced, Off };
  enum class Difficulty { Easy, Normal, Hard };
  // Multisampling: chosen by the renderer (off on a software rasteriser), or forced.
  enum class Antialiasing { Auto, On, Off };

  static constexpr std::string_view key_music_volume = "settings_music_volume";
  static constexpr std::string_view key_effects_volume = "settings_effects_volume";
  static constexpr std::string_view key_audio_offset = "settings_audio_offset_ms";
  static constexpr std::string_view key_visual_offset = "settings_visual_offset_ms";
  static constexpr std::string_view key_controls = "settings_controls";
  static constexpr std::string_view key_fullscreen = "settings_fullscreen";
  static constexpr std::string_view key_window_width = "settings_window_width";
  static constexpr std::string_view key_window_height = "settings_window_height";
  static constexpr std::string_view key_effects = "settings_effects";
  static constexpr std::string_view key_difficulty = "settings_difficulty";
  static constexpr std::string_view key_no_fail = "settings_no_fail";
  static constexpr std::string_view key_attacks = "settings_balls_on_attacks";
  static constexpr std::string_view key_antialiasing = "settings_antialiasing";
  static constexpr std::string_view key_help_seen = "settings_help_seen";

  static constexpr std::int32_t max_volume = 100;
  static constexpr std::int32_t max_offset_ms = 1000;

  // Over the game's one GameData.
  PlayerSettings();
  explicit PlayerSettings(GameData& data);

  // 0 to 100 percent; 100 when absent.
  std::int32_t MusicVolume() const;
  void SetMusicVolume(std::int32_t percent);
  std::int32_t EffectsVolume() const;
  void SetEffectsVolume(std::int32_t percent);

  // -1000 to +1000 ms; 0 when absent. Audio: how much later than its hand-over to the device the
  // sound reaches the ear. Visual: how much later than its present a frame is seen.
  std::int32_t AudioOffsetMs() const;
  void SetAudioOffsetMs(std::int32_t ms);
  std::int32_t VisualOffsetMs() const;
  void SetVisualOffsetMs(std::int32_t ms);

  Controls GetControls() const;
  void SetControls(Controls value);
  bool Fullscreen() const;
  void SetFullscreen(bool value);
  // The windowed size last left; 0 x 0 when none was kept.
  std::int32_t WindowWidth() const;
  std::int32_t WindowHeight() const;
  void SetWindowSize(std::int32_t width, std::int32_t height);
  Effects GetEffects() const;
  void SetEffects(Effects value);
  Difficulty GetDifficulty() const;
  void SetDifficulty(Difficulty value);
  bool NoFail() const;
  void SetNoFail(bool value);
  // Balls meet the figure on the music's attacks rather than at their slots' starts; on when absent.
  bool BallsOnAttacks() const;
  void SetBallsOnAttacks(bool value);
  Antialiasing GetAntialiasing() const;
  void SetAntialiasing(Antialiasing value);
  // Whether the first-run help has been shown.
  bool HelpSeen() const;
  void SetHelpSeen(bool value);

  static std::string_view Name(Controls value);
  static std::string_view Name(Effects value);
  static std::string_view Name(Difficulty value);
  static std::string_view Name(Antialiasing value);

 private:
  std::int32_t Int(std::string_view key, std::int32_t fallback, std::int32_t low, std::int32_t high) const;
  bool Bool(std::string_view key, bool fallback) const;
  // The index of the stored name among `names`, else `fallback`.
  template <std::size_t N>
  std::size_t Choice(std::string_view key, const std::string_view (&names)[N], std::size_t fallback) const;
  void Store(std::string_view key, std::int32_t value);
  void Store(std::string_view key, bool value);
  void Store(std::string_view key, std::string_view name);
  void Saved(std::string_view key);

  GameData& data;
};

// A setting changed; a new record for each change.
class SettingsEvt : public PelkGame::Framework::EventArgs {
 public:
  // One of PlayerSettings' keys.
  std::string key;
};

}  // namespace Pelk::Vexlo
