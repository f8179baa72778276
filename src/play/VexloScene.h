#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/toolkit/Creater.h"
#include "level/LevelData.h"
#include "lobby/AudioPlayer.h"
#include "platform/core/math/Vector3.h"
#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"
#include "platform/render/Camera.h"
#include "platform/ui/widgets/Text.h"
#include "play/LevelCompleteEvt.h"
#include "play/PlayLevelMusicEvt.h"
#include "play/SettleDialog.h"
#include "play/SplitEvt.h"
#include "play/balls/BallLevel.h"
#include "play/figure/Player.h"

namespace Pelk::Vexlo {

// The play scene's controller. When it starts it takes the level the lobby left on the blackboard
// (or reads the fallback level from the asset folder) with its attacks, cut to a quick start's count
// of balls ("play_cells"), starts the spawner and, when
// the spawner asks, the song. It keeps health and score, shows progress and health, and ends the level with the result
// dialog when the spawner reports the level complete (1 s later) or when health runs out (at once);
// the dialog shows 0.3 s after that, once, with "end" and the time scale at 0.5.
class VexloScene : public Engine::Component {
 public:
  // In the asset folder; played when the blackboard holds no level.
  static constexpr std::string_view fallback_level_file = "tm_kh_level.data";

  // From the scene.
  std::int32_t initialHealth = 0;
  // From the scene; nothing here reads it.
  std::int32_t defaultPlayCells = 0;
  // From the scene: the balls keep their slots' starts even when the player's setting puts them
  // on the music's attacks.
  bool slotTimes = false;
  Engine::Handle<Engine::UI::Text> cellInfoTxt;
  Engine::Handle<Engine::UI::Text> healthTxt;
  Engine::Handle<Player> player;
  Engine::Handle<BallLevel> ballLevel;
  // Inactive until the level ends.
  Engine::Handle<SettleDialog> settleDialog;
  // Makes one score hint per split, on its own rectangle: one that covers the canvas, so a hint can
  // be placed where the cut ball shows.
  Engine::Handle<PelkGame::Creater> scoreHintCreator;
  // The camera the balls are seen through; without one (or for a split with no place) hints stay
  // where their template puts them.
  Engine::Handle<Engine::Camera> sceneCamera;
  // Made when the controller starts; its song stops when the controller goes.
  std::unique_ptr<AudioPlayer> audioPlayer;
  std::int32_t score = 0;
  static constexpr std::int32_t level_playing = 0;
  static constexpr std::int32_t level_completed = 1;
  static constexpr std::int32_t level_failed = 2;
  static constexpr std::int32_t level_succeed = 3;
  // Recorded only: nothing reads it.
  std::int32_t levelStatus = level_playing;

  // Whether the result dialog is on screen.
  bool ResultShows() const;

 protected:
  // The start-up. Listens to the spawner's events before starting it, so that a song due at once
  // (no delay) is heard. When no level can be had (an empty one on the blackboard, or no fallback)
  // it shows "No level to play" with only the way back.
  void Start() override;
  // Pauses or resumes the song.
  void OnApplicationPause(bool paused) override;
  // Stops listening, then stops the song.
  void OnDestroy() override;

 private:
  void OnHealthUpdate(int health);
  void OnCellInfoUpdate(int created, int total);
  void OnPlayLevelMusic(const PlayLevelMusicEvt* evt);
  // The score hint starts where the split ball shows on the canvas.
  void OnSplitEvt(const SplitEvt* evt);
  void OnLevelComplete(const LevelCompleteEvt* evt);
  // Shows the result 0.3 s later. Only the first call counts: two hits in a row would otherwise
  // show the dialog twice and play "end" twice.
  void Settle();
  void OnReplay();
  // The fallback level; throws LevelFileError when its file cannot be opened.
  LevelData FakeLevelData();
  // Shows "No level to play" in the dialog, without its replay button.
  void ShowNoLevel();
  void PlaceScoreHint(Engine::GameObject& hint, Engine::Vector3 world) const;
  std::shared_ptr<const LevelData> TakeLevel();
  // The attacks the balls meet the figure on: those handed over with the level, or the fallback
  // level's side file's; none unless the player's setting asks for them.
  std::shared_ptr<const LevelAttacks> TakeAttacks(const LevelData& level) const;
  void Listen(bool on);

  bool settled = false;
};

}  // namespace Pelk::Vexlo
