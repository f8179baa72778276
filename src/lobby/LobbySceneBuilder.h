#pragma once

#include <functional>
#include <string_view>

#include "lobby/PlayHandOver.h"

namespace Engine {
class GameObject;
class Runtime;
class Scene;
}  // namespace Engine

namespace Pelk::Vexlo {

// What the app chooses for the lobby it registers.
struct LobbyOptions {
  // The phone's pacing (see LobbyScene::pacedAnalysis).
  bool pacedAnalysis = false;
};

// The lobby "Vexlo/Scenes/Lobby", built in code: the app-wide objects first, then what lies behind
// the menu (the backdrop the app hands in: the play scene's sky and rings), one canvas (1280 x 720
// reference) with the title, the select-music button and the demo song's quick start, the recent
// songs as cards, the random and custom quick starts, the sound toggle, the Settings, privacy and
// exit buttons, the loading dialog (hidden: its line, the song's title, a progress bar and a
// cancel button) and the rate, share and feedback buttons (hidden: they do nothing on the
// desktop); the controller wired to them; the Settings page over it all, hidden. Every control
// is reached by the keys and a pad as it lies on the screen (MenuNavigation). The runtime needs a
// UISystem and a TweenEngine while the scene lives.
class LobbySceneBuilder {
 public:
  // Adds objects of its own to the scene being built, drawn behind the menu.
  using Backdrop = std::function<void(Engine::Scene& scene)>;

  static constexpr std::string_view path = PlayHandOver::lobby_scene;
  // Object names, for finding them.
  static constexpr const char* controller_name = "LobbyScene";
  static constexpr const char* title_name = "Title";
  static constexpr const char* select_music_name = "SelectMusic";
  static constexpr const char* demo_song_name = "DemoSong";
  static constexpr const char* sound_name = "SoundToggle";
  static constexpr const char* settings_name = "Settings";
  static constexpr const char* privacy_name = "Privacy";
  static constexpr const char* random_name = "RandomGame";
  static constexpr const char* custom_name = "CustomGame";
  static constexpr const char* custom_count_name = "CustomCount";
  static constexpr const char* exit_name = "Exit";
  static constexpr const char* recent_name = "RecentSongs";
  static constexpr const char* card_name = "RecentCard";
  static constexpr const char* loading_name = "LoadingDialog";
  static constexpr const char* loading_text_name = "Stage";
  static constexpr const char* loading_song_name = "Song";
  static constexpr const char* loading_bar_name = "Progress";
  static constexpr const char* loading_close_name = "Cancel";
  static constexpr const char* rate_name = "Rate";
  static constexpr const char* share_name = "Share";
  static constexpr const char* feedback_name = "Feedback";
  static constexpr const char* exit_hint_name = "ExitHint";
  static constexpr const char* message_toast_name = "MessageToast";

  // The random game's ball count, from x up to but not including y, and the custom game's largest.
  static constexpr int random_min = 20;
  static constexpr int random_end = 80;
  static constexpr int custom_max = 500;
  // The recent songs shown, two cards to a row.
  static constexpr int recent_cards = 10;
  // The bundled song of the demo quick start, in the asset folder.
  static constexpr const char* demo_song = "demo_song.wav";
  static constexpr float message_seconds = 2.0f;
  static constexpr float exit_hint_seconds = 1.0f;
  static constexpr const char* exit_hint_text = "Press again to exit";

  static void Register(Engine::Runtime& runtime, Backdrop backdrop = {}, LobbyOptions options = {});
  static void Build(Engine::Scene& scene, const Backdrop& backdrop = {}, LobbyOptions options = {});
};

}  // namespace Pelk::Vexlo
