/*
 * Reads and writes the player's choices through a GameData store held by reference, with no copy
 * of any value kept here, so instances over the same store agree. Getters go through Int, Bool or
 * Choice, which give a default for what they cannot use and leave the stored value as it is.
 * Setters end in Store, which puts the value, saves, and then dispatches a SettingsEvt.
 */
#include "lobby/PlayerSettings.h"

#include <algorithm>
#include <exception>

#include "framework/data/FormatError.h"
#include "framework/events/EventCentre.h"
#include "lobby/GameData.h"
#include "platform/core/io/Log.h"

namespace Pelk::Vexlo {
namespace {

// Each table is indexed by its enum's numeric value, so its order must follow the enumerators in
// the header. The words are what gets stored: after renaming one, settings saved under the old
// word read as the default.
constexpr std::string_view controls_names[] = {"sticks", "buttons"};
constexpr std::string_view effects_names[] = {"full", "reduced", "off"};
constexpr std::string_view difficulty_names[] = {"easy", "normal", "hard"};
constexpr std::string_view antialiasing_names[] = {"auto", "on", "off"};

}  // namespace

PlayerSettings::PlayerSettings() : PlayerSettings(GameData::Instance()) {}

// Keeps a reference, so the store has to outlive this object.
PlayerSettings::PlayerSettings(GameData& store) : data(store) {}

std::int32_t PlayerSettings::MusicVolume() const { return Int(key_music_volume, max_volume, 0, max_volume); }
void PlayerSettings::SetMusicVolume(std::int32_t percent) {
  Store(key_music_volume, std::clamp(percent, 0, max_volume));
}
std::int32_t PlayerSettings::EffectsVolume() const { return Int(key_effects_volume, max_volume, 0, max_volume); }
void PlayerSettings::SetEffectsVolume(std::int32_t percent) {
  Store(key_effects_volume, std::clamp(percent, 0, max_volume));
}

std::int32_t PlayerSettings::AudioOffsetMs() const { return Int(key_audio_offset, 0, -max_offset_ms, max_offset_ms); }
void PlayerSettings::SetAudioOffsetMs(std::int32_t ms) {
  Store(key_audio_offset, std::clamp(ms, -max_offset_ms, max_offset_ms));
}
std::int32_t PlayerSettings::VisualOffsetMs() const { return Int(key_visual_offset, 0, -max_offset_ms, max_offset_ms); }
void PlayerSettings::SetVisualOffsetMs(std::int32_t ms) {
  Store(key_visual_offset, std::clamp(ms, -max_offset_ms, max_offset_ms));
}

PlayerSettings::Controls PlayerSettings::GetControls() const {
  return static_cast<Controls>(Choice(key_controls, controls_names, 0));
}
void PlayerSettings::SetControls(Controls value) { Store(key_controls, Name(value)); }

bool PlayerSettings::Fullscreen() const { return Bool(key_fullscreen, false); }
void PlayerSettings::SetFullscreen(bool value) { Store(key_fullscreen, value); }

// The upper bound, 1 << 16, is 65536: a stored 70000 reads as 65536 and a stored -5 as 0.
std::int32_t PlayerSettings::WindowWidth() const { return Int(key_window_width, 0, 0, 1 << 16); }
std::int32_t PlayerSettings::WindowHeight() const { return Int(key_window_height, 0, 0, 1 << 16); }
void PlayerSettings::SetWindowSize(std::int32_t width, std::int32_t height) {
  // The width is put without a save or an event, so that the Store below writes both numbers in
  // one save and sends one event. That event names key_window_height, which is therefore the key
  // to watch for a new window size.
  data.Put(key_window_width, std::clamp(width, 0, 1 << 16));
  Store(key_window_height, std::clamp(height, 0, 1 << 16));
}

PlayerSettings::Effects PlayerSettings::GetEffects() const {
  return static_cast<Effects>(Choice(key_effects, effects_names, 0));
}
void PlayerSettings::SetEffects(Effects value) { Store(key_effects, Name(value)); }

PlayerSettings::Difficulty PlayerSettings::GetDifficulty() const {
  // The last argument is an index into the table, here 1 for "normal"; the other choices default
  // to index 0.
  return static_cast<Difficulty>(Choice(key_difficulty, difficulty_names, 1));
}
void PlayerSettings::SetDifficulty(Difficulty value) { Store(key_difficulty, Name(value)); }

bool PlayerSettings::NoFail() const { return Bool(key_no_fail, false); }
void PlayerSettings::SetNoFail(bool value) { Store(key_no_fail, value); }

bool PlayerSettings::BallsOnAttacks() const { return Bool(key_attacks, true); }
void PlayerSettings::SetBallsOnAttacks(bool value) { Store(key_attacks, value); }

PlayerSettings::Antialiasing PlayerSettings::GetAntialiasing() const {
  return static_cast<Antialiasing>(Choice(key_antialiasing, antialiasing_names, 0));
}
void PlayerSettings::SetAntialiasing(Antialiasing value) { Store(key_antialiasing, Name(value)); }

bool PlayerSettings::HelpSeen() const { return Bool(key_help_seen, false); }
void PlayerSettings::SetHelpSeen(bool value) { Store(key_help_seen, value); }

// The Name overloads index their tables without a range check, so the value must be one of the
// enumerators.
std::string_view PlayerSettings::Name(Controls value) { return controls_names[static_cast<std::size_t>(value)]; }
std::string_view PlayerSettings::Name(Effects value) { return effects_names[static_cast<std::size_t>(value)]; }
std::string_view PlayerSettings::Name(Difficulty value) { return difficulty_names[static_cast<std::size_t>(value)]; }
std::string_view PlayerSettings::Name(Antialiasing value) {
  return antialiasing_names[static_cast<std::size_t>(value)];
}

std::int32_t PlayerSettings::Int(std::string_view key, std::int32_t fallback, std::int32_t low,
                                 std::int32_t high) const {
  try {
    // Clamping covers numbers that read well but lie outside the range: a volume of 130 reads as
    // 100. The fallback in the catch branch is returned unclamped, so callers must pass one that
    // is already within low and high.
    return std::clamp(data.GetInt(key, fallback), low, high);
  } catch (const PelkGame::Data::FormatError& error) {
    Engine::Log::Warning("Settings: \"" + std::string(key) + "\" is no whole number (" + error.what() +
                         "); the default is used.");
    return fallback;
  }
}

bool PlayerSettings::Bool(std::string_view key, bool fallback) const {
  try {
    return data.GetBool(key, fallback);
  } catch (const PelkGame::Data::FormatError& error) {
    Engine::Log::Warning("Settings: \"" + std::string(key) + "\" is no switch (" + error.what() +
                         "); the default is used.");
    return fallback;
  }
}

// N is deduced from the table passed in, so the search fits a table of two names as well as one of
// three. The match is exact: "Hard" does not match "hard" and gives the fallback with a warning.
template <std::size_t N>
std::size_t PlayerSettings::Choice(std::string_view key, const std::string_view (&names)[N],
                                   std::size_t fallback) const {
  const std::string stored = data.GetString(key, names[fallback]);
  for (std::size_t i = 0; i < N; ++i) {
    if (stored == names[i]) return i;
  }
  Engine::Log::Warning("Settings: \"" + std::string(key) + "\" holds \"" + stored + "\", which names no choice; \"" +
                       std::string(names[fallback]) + "\" is used.");
  return fallback;
}

void PlayerSettings::Store(std::string_view key, std::int32_t value) {
  data.Put(key, value);
  Saved(key);
}

void PlayerSettings::Store(std::string_view key, bool value) {
  data.Put(key, value);
  Saved(key);
}

// Pass a std::string_view here, as Name returns. A plain string literal would pick the bool
// overload, because a pointer converts to bool ahead of any conversion to a class type.
void PlayerSettings::Store(std::string_view key, std::string_view name) {
  data.Put(key, name);
  Saved(key);
}

void PlayerSettings::Saved(std::string_view key) {
  // Saving comes before the event, so a listener runs after the write has been tried. Nothing
  // compares the old value with the new, so setting the same value again also saves and
  // dispatches.
  data.SaveOrLog();
  // The event lives in this call's stack frame; a listener that needs the key later must copy it.
  SettingsEvt e;
  e.key = std::string(key);
  PelkGame::Framework::EventCentre::Instance().Dispatch(&e);
}

}  // namespace Pelk::Vexlo
