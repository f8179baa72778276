#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "level/LevelAttacks.h"
#include "level/LevelData.h"
#include "level/analysis/OnsetDetector.h"
#include "lobby/PlayHandOver.h"
#include "lobby/SoundEvt.h"
#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"
#include "platform/core/object/ObjectTemplate.h"
#include "platform/core/time/MonotonicClock.h"
#include "platform/core/time/Routine.h"
#include "platform/core/time/RoutineHandle.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {
class Button;
class InputField;
class ProgressBar;
class Text;
class Toggle;
}  // namespace Engine::UI

namespace Pelk::Vexlo {

class AndroidNative;
class LevelBuilder;

// The home scene's controller: turns a picked song into a level (read from its cache file, or
// analysed, converting to WAV first when needed, and cached) and starts the play scene with it.
// It also holds the sound toggle, the quick starts, the privacy page and the two-press exit.
// Start needs the game context set up (GameContext::androidNative).
//
// A song comes from the plugin's picker, or as a file handed to the app from outside (dropped on
// the window, named on the command line, the demo song's quick start), which the plugin answers as
// a pick: from the pick's answer on, every song takes the same road.
//
// One pick at a time: a press of the select-music button, a drop or a quick start while a song is
// being prepared is ignored with a log line. Every end of a pick (the play scene, a failure toast,
// the dialog closed) clears that, and each failure toast hides the loading dialog. The dialog says
// what is happening, shows how far a conversion or an analysis has come, and its close control
// cancels the pick.
class LobbyScene : public Engine::Component {
 public:
  struct IntRange {
    std::int32_t x = 0;
    std::int32_t y = 0;
  };
  using LevelCompletion = std::function<void(std::shared_ptr<LevelData>)>;
  using ConvertCompletion = std::function<void(bool succeed, std::string content)>;

  // The phone's pacing: the pick and the conversion polled this often.
  static constexpr float poll_seconds = 0.5f;
  // Otherwise the analysis works this long of each frame, so frames at 60 Hz keep their time.
  static constexpr std::chrono::microseconds analysis_budget{4000};
  // Two exit presses closer than this (monotonic time) quit.
  static constexpr std::int64_t exit_window_ms = 1000;
  static constexpr float clear_exit_seconds = 1.0f;
  static constexpr float shake_seconds = 0.3f;
  static constexpr float shake_strength = 1.0f;
  static constexpr int shake_vibrato = 10;
  static constexpr float shake_randomness = 90.0f;
  // What the loading dialog says while the picker is open (or its pick is being fetched), while
  // the song's saved level is read, while the song is converted to WAV and while it is analysed.
  static constexpr const char* waiting_text = "Waiting for the song...";
  static constexpr const char* reading_text = "Reading the saved level...";
  static constexpr const char* converting_text = "Converting...";
  static constexpr const char* analysing_text = "Analysing...";

  // Set in the scene.
  // The phone's pacing, which keeps its main thread free: the pick and the conversion polled every
  // poll_seconds, the analysis at ten frames of the song a frame, and a frame's wait before a saved
  // level is read. Otherwise (the desktop's) each poll waits one frame, the analysis works
  // analysis_budget of each frame, and a saved level is read at once: the same steps, texts and
  // levels, with less waiting.
  bool pacedAnalysis = false;
  IntRange randomRange;
  std::int32_t custom_max_count = 0;
  Engine::Handle<Engine::UI::InputField> customCountIf;
  Engine::Handle<Engine::UI::Toggle> audioMulteTg;
  Engine::Handle<Engine::UI::Button> rateBtn;
  Engine::Handle<Engine::UI::Button> shareBtn;
  Engine::Handle<Engine::UI::Button> feedBackBtn;
  Engine::Handle<Engine::UI::Button> selectMusicBtn;
  Engine::Handle<Engine::UI::Button> privacyBtn;
  Engine::ObjectTemplate template_exitToast;
  Engine::ObjectTemplate template_2seconds_bottom_toast;
  Engine::Handle<Engine::GameObject> loadingDialog;
  // The loading dialog's parts, each optional: the line saying what is happening, the bar, and
  // the control that closes the dialog.
  Engine::Handle<Engine::UI::Text> loadingText;
  Engine::Handle<Engine::UI::ProgressBar> loadingBar;
  Engine::Handle<Engine::UI::Button> loadingCloseBtn;
  // Who the song being prepared is: its title and artist.
  Engine::Handle<Engine::UI::Text> loadingSongText;
  // The bundled song the demo quick start plays, and what it is called.
  std::string demoSongFile;
  static constexpr const char* demo_song_title = "Demo song";

  // Never stored: the pick polling is started without keeping its handle.
  Engine::RoutineHandle selectAudioRoutine;
  // The picked file, which the play scene plays (never the converted WAV).
  std::string goToPlayAudioFile;
  // The picked song's level's attacks, handed on with it; null when none were had.
  std::shared_ptr<const LevelAttacks> goToPlayAttacks;
  // The picked song's content key (the last segment of its URI), which names its level cache.
  std::string goToPlaySongKey;
  // Who the picked song is: remembered from an earlier play, else its tags (through the plugin),
  // else the title is the file's name without its extension.
  PlayHandOver::SongIdentity goToPlaySong;
  Engine::RoutineHandle convertToWavRoutine;
  Engine::RoutineHandle createLevelRoutine;
  bool firstClick = true;
  Engine::MonotonicClock::TimePoint first;

  void OnSelectMusic();
  // A file handed to the app, taken through the plugin as a pick.
  void OnOpenAudioFile(const std::string& path);
  // The demo song's quick start: the demo song taken as a pick.
  void OnPlayDemoSong();
  Engine::Routine SelectAudioTask();
  void OnGetAudioFile(const std::string& audioUri, const std::string& audioFile);
  // "<private data folder>/levels/<last segment of the URI>.data", its folder created.
  static std::string FindLevelFileWithUri(const std::string& audioUri);
  static std::string FindLevelFileWithFilePath(const std::string& audioFile);
  // A saved level is read a frame after the pick, so the dialog shows that; a file that gives no
  // level is deleted and the song made into a level again.
  Engine::Routine ReadLevelTask(std::string levelFile, std::string audioUri, std::string audioFile);
  // The analysis, after a conversion unless the file is a WAV the analysis reads as it is
  // (AnalysisRoad). With a cached level, only its attacks are found (see PickAttacks). A failed
  // conversion logs the plugin's message, and its toast adds the message's reason (the words before
  // its first ": ") on a second line.
  void MakeLevel(const std::string& levelFile, const std::string& audioUri, const std::string& audioFile,
                 std::shared_ptr<LevelData> cached = nullptr);
  // Reads a cached level and hands it on. A file that cannot be read, holds no slot, is torn (its
  // length not 4 + 4n bytes), or was cut short or replaced since its side file was written
  // (AttackFile::Contradicts) is deleted and nothing is handed on: false then.
  bool DecodeLevelTask(const std::string& levelFile, const LevelCompletion& onComplete);
  // Each poll also reads how far the conversion has come, for the bar.
  Engine::Routine ConvertToWavTask(std::string audioFile, ConvertCompletion onComplete);
  // A failure escaping the analysis counts as no level. The bar follows the frames analysed. With a
  // cached level, only the song's onsets are found, and the cached level is handed on.
  Engine::Routine CreateLevelTask(std::string wavFile, std::string levelFile, LevelCompletion onComplete,
                                  std::shared_ptr<LevelData> cached = nullptr);
  // Caches a level that came (a failed write is logged and the play goes on; a cached one is not
  // written again), then the attacks of the analysis's onsets beside it, and plays it.
  void OnGetLevelData(const std::string& levelFile, const std::shared_ptr<LevelData>& levelData, bool cached = false);
  // Also remembers the song among the recent ones (RecentSongs).
  void GoPlayScene(const std::shared_ptr<LevelData>& levelData);
  // Closes the loading dialog and cancels the pick: the pick's routines end (a conversion under
  // way is released, and the plugin removes its partial file; a converted WAV is deleted), no
  // cache is written, no message is shown, and the next pick may start. Nothing while no pick is
  // under way.
  void OnCloseLoading();

  // Both play a song (see QuickStartSong) for their count of balls.
  void OnRandomGame();
  void OnCustomGame();
  void OnAudio(bool mute);
  void OnPrivacyBtnClick();
  void OnExit();
  void ClearExit();
  void Exit();
  void OnRate();
  void OnShare();
  void OnFeedback();
  // Keeps the sound toggle showing the switch, whoever changed it (the Settings page's effects
  // volume does).
  void OnSoundEvt(const SoundEvt* e);

  bool IsBusy() const { return busy; }
  // Whether a page (the song browser, the privacy page) lies over the lobby.
  bool PageOpen() const;

 protected:
  // Sets the time scale back to 1 (a finished play leaves it halved), shows the saved sound
  // switch without notifying, then wires the toggle and the buttons.
  void Start() override;
  void OnDestroy() override;
  // Escape and the pad's Back (while no page is open over the lobby) press the exit; while a song
  // is being prepared they and the pad's B close the loading dialog instead. The first file dropped
  // on the window is opened as a pick, and any others are ignored with a log line while it is
  // prepared (while a page lies over the lobby, the song browser picks a dropped file itself).
  void Update() override;
  // After the routines, so the bar drawn shows this frame's analysis.
  void LateUpdate() override;

 private:
  // The start of every pick: the converter's check, the busy flag, the dialog, then `ask` opens
  // the pick in the plugin and the poll starts. `what` names the pick in its log lines.
  void BeginPick(const std::string& what, const std::function<void(AndroidNative&)>& ask);
  void Message(const std::string& content);
  // A pick ends without a play: the message, the dialog hidden, the next pick allowed.
  void Fail(const std::string& content);
  void ShowLoading(bool shown);
  // The dialog's line, and its bar from 0 when the stage has a share to show.
  void ShowStage(const char* text, bool withBar);
  void ShowShare(float share);
  void PlayCells(std::int32_t count);
  void IdentifySong(const std::string& audioFile);
  static bool AnalysedDirectly(const std::string& audioFile);
  // How long each poll waits: 0 is the next frame.
  float PollSeconds() const;

  bool busy = false;
  // The onsets of the pick's last analysis.
  std::vector<OnsetDetector::Onset> analysedOnsets;
  // The running analysis, for the bar; it lives in the analysis routine.
  std::weak_ptr<const LevelBuilder> analysis;
};

}  // namespace Pelk::Vexlo
