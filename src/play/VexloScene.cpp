#include "play/VexloScene.h"
#include "lobby/PlayHandOver.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "framework/events/EventCentre.h"
#include "framework/events/Listener.h"
#include "framework/singletons/SimpleGameAudios.h"
#include "framework/timers/PelkBehaviourExtension.h"
#include "level/AttackFile.h"
#include "level/LevelFileError.h"
#include "level/LevelReader.h"
#include "lobby/GameContext.h"
#include "lobby/PlayerSettings.h"
#include "platform/core/io/DataFolders.h"
#include "platform/core/io/Log.h"
#include "platform/core/io/StageTimes.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/ui/layout/RectTransform.h"
#include "play/balls/LevelCut.h"
#include "play/hud/ScreenSpot.h"

namespace Pelk::Vexlo {

using PelkGame::Framework::EventCentre;
using PelkGame::Framework::Listener;

namespace {

// From the end of the level to the settling, and from the settling to the dialog.
constexpr float complete_delay = 1.0f;
constexpr float settle_delay = 0.3f;
// The game runs on at half speed behind the dialog.
constexpr float settled_time_scale = 0.5f;

}  // namespace

void VexloScene::Start() {
  Engine::StageTimes::Mark("first play frame");
  GetRuntime().Time().SetTimeScale(1.0f);
  audioPlayer = std::make_unique<AudioPlayer>();
  player->health = initialHealth;
  player->onHealtyUpdate = [this](int health) { OnHealthUpdate(health); };
  OnHealthUpdate(initialHealth);
  ballLevel->onLevelUpdate = [this](int created, int total) { OnCellInfoUpdate(created, total); };
  ballLevel->musicPosition = [this]() -> std::optional<double> {
    // A song played to its end (or paused) stops reporting: the spawner's clock carries on without it.
    if (!audioPlayer->IsSongPlaying()) return std::nullopt;
    return audioPlayer->GetPosition();
  };
  const std::shared_ptr<const LevelData> whole = TakeLevel();
  if (!whole) return;
  // The attacks go by slot, so they hold for the first slots alone too, and for a thinned level.
  ballLevel->attacks = TakeAttacks(*whole);
  // The level the run's rules play; then a quick start's count of balls, the whole of it without one.
  const std::shared_ptr<const LevelData> shaped = run ? run->Shape(whole) : whole;
  const std::shared_ptr<const LevelData> level =
      LevelCut::FirstBeats(shaped, GameContext::blackboard.Get<std::int32_t>(PlayHandOver::key_play_cells, 0));
  Listen(true);
  ballLevel->StartLevel(level);
  settleDialog->replayBtn->onClick.AddListener([this] { OnReplay(); });
  OnCellInfoUpdate(0, level->total);
}

std::shared_ptr<const LevelData> VexloScene::TakeLevel() {
  if (GameContext::blackboard.Has(PlayHandOver::key_level_data)) {
    auto level = GameContext::blackboard.Get<std::shared_ptr<LevelData>>(PlayHandOver::key_level_data);
    // An empty one stands for a level that could not be had; whoever left it has said why.
    if (!level) ShowNoLevel();
    return level;
  }
  try {
    return std::make_shared<const LevelData>(FakeLevelData());
  } catch (const LevelFileError& error) {
    Engine::Log::Error(std::string("VexloScene: no level on the blackboard and no fallback level: ") + error.what());
    ShowNoLevel();
    return nullptr;
  }
}

std::shared_ptr<const LevelAttacks> VexloScene::TakeAttacks(const LevelData& level) const {
  if (slotTimes || !PlayerSettings().BallsOnAttacks()) return nullptr;
  if (GameContext::blackboard.Has(PlayHandOver::key_level_data)) {
    return GameContext::blackboard.Get<std::shared_ptr<const LevelAttacks>>(PlayHandOver::key_level_attacks, nullptr);
  }
  const std::string fallback = (Engine::DataFolders::Assets() / fallback_level_file).string();
  AttackFile::Result side = AttackFile::Read(fallback, level);
  if (!side.attacks) Engine::Log::Warning("VexloScene: the fallback level's balls keep their slots: " + side.reason);
  return std::move(side.attacks);
}

LevelData VexloScene::FakeLevelData() {
  LevelData level;
  LevelReader reader;
  reader.Open((Engine::DataFolders::Assets() / fallback_level_file).string());
  level.verstion = reader.GetHeader().version;
  level.SetLevel(reader.ReadData());
  reader.Close();
  return level;
}

void VexloScene::ShowNoLevel() {
  // A showing already queued by a failed start would cover the message.
  StopAllRoutines();
  settled = true;
  settleDialog->Show(true);
  settleDialog->scoreTxt->SetText("No level to play");
  settleDialog->replayBtn->GetGameObject().SetActive(false);
}

void VexloScene::Listen(bool on) {
  auto& centre = EventCentre::Instance();
  const auto complete = Listener<LevelCompleteEvt>::Bind<&VexloScene::OnLevelComplete>(*this);
  const auto split = Listener<SplitEvt>::Bind<&VexloScene::OnSplitEvt>(*this);
  const auto music = Listener<PlayLevelMusicEvt>::Bind<&VexloScene::OnPlayLevelMusic>(*this);
  if (on) {
    centre.AddListener(complete);
    centre.AddListener(split);
    centre.AddListener(music);
  } else {
    centre.RemoveListener(complete);
    centre.RemoveListener(split);
    centre.RemoveListener(music);
  }
}

void VexloScene::OnHealthUpdate(int health) {
  // The field may fall below 0; the label stops there.
  healthTxt->SetText(std::to_string(std::max(0, health)));
  if (health > 0 || (run && run->rules.noFail)) return;
  healthRanOut = true;
  ballLevel->StopLevel();
  levelStatus = level_failed;
  Settle();
}

void VexloScene::OnCellInfoUpdate(int created, int total) {
  cellInfoTxt->SetText(std::to_string(created) + "/" + std::to_string(total));
  if (created == total) levelStatus = level_completed;
}

void VexloScene::OnPlayLevelMusic(const PlayLevelMusicEvt*) {
  if (!audioPlayer->Start(GameContext::blackboard.Get<std::string>(PlayHandOver::key_audio_file, std::string())))
    return;
  // The call comes in the first frame after palyDelay, a frame or more after the spawner's clock
  // passed it (frames the backend shortened leave game time behind): the song starts where the
  // clock says it should be by now, so the balls in flight meet it on their beats.
  const double late = ballLevel->Elapsed() - static_cast<double>(ballLevel->palyDelay);
  if (late > 0.0) audioPlayer->Seek(static_cast<float>(late));
}

void VexloScene::OnSplitEvt(const SplitEvt* evt) {
  Engine::GameObject& hint = scoreHintCreator->Create();
  if (evt && evt->position) PlaceScoreHint(hint, *evt->position);
  score += split_points;
}

void VexloScene::PlaceScoreHint(Engine::GameObject& hint, Engine::Vector3 world) const {
  const auto* area = scoreHintCreator->GetComponent<Engine::UI::RectTransform>();
  if (!sceneCamera || !area) return;
  // Above the figure, where the figure's own light does not cover it.
  Engine::Vector3 above = world;
  if (player) above.y = std::max(world.y, player->GetTransform().Position().y) + hint_lift;
  ScreenSpot::Place(hint, *area, *sceneCamera, above);
}

void VexloScene::OnLevelComplete(const LevelCompleteEvt*) {
  PelkGame::PelkBehaviourExtension::DelayInvoke(
      *this, [this] { Settle(); }, complete_delay);
}

void VexloScene::Settle() {
  if (settled || settleDialog->IsActiveAndEnabled()) return;
  settled = true;
  PelkGame::PelkBehaviourExtension::DelayInvoke(
      *this,
      [this] {
        // No more balls behind the result; those on their way fly on.
        ballLevel->working = false;
        settleDialog->Show(true);
        settleDialog->scoreTxt->SetText("Score: " + std::to_string(score));
        if (run) run->Finish(score, healthRanOut);
        if (auto* audios = PelkGame::Framework::SimpleGameAudios::Instance()) audios->PlayOneShot("end");
        GetRuntime().Time().SetTimeScale(settled_time_scale);
      },
      settle_delay);
}

void VexloScene::OnReplay() { GetRuntime().LoadScene(PlayHandOver::play_scene); }

void VexloScene::OnApplicationPause(bool paused) {
  if (audioPlayer) audioPlayer->Pause(paused);
}

void VexloScene::OnDestroy() {
  Listen(false);
  if (audioPlayer) audioPlayer->Stop();
}

bool VexloScene::ResultShows() const {
  const SettleDialog* dialog = settleDialog.Get();
  return dialog && dialog->GetGameObject().IsActiveInHierarchy();
}

}  // namespace Pelk::Vexlo
