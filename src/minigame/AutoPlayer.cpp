/*
 * Plays the stair road by pushing key events into the runtime's input, one decision per frame in
 * LateUpdate. Each press is held for a frame and released on the next, before anything else is
 * decided. The phases run from a first attach through one deliberate miss to aiming, where the bot
 * alternates between sending out a tread and stopping it. The end of the round or the wanted
 * number of joins leads to a short linger, then an optional screenshot and the quit.
 */
#include "minigame/AutoPlayer.h"

#include <stdexcept>
#include <utility>

#include "minigame/GameManager.h"
#include "minigame/OmbrinScene.h"
#include "minigame/RoadAim.h"
#include "minigame/RoundPanel.h"
#include "minigame/StairsCell.h"
#include "minigame/Target.h"
#include "minigame/TargetManager.h"
#include "platform/core/input/Input.h"
#include "platform/core/io/Log.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"

namespace Pelk::Ombrin {

namespace {

const char* StateName(RoundJudge::State state) {
  switch (state) {
    case RoundJudge::State::Complete: return "complete";
    case RoundJudge::State::Blocked: return "blocked";
    case RoundJudge::State::Playing: break;
  }
  // Playing ends up here, as would a value outside the enum.
  return "playing";
}

}  // namespace

void AutoPlayer::Start() {
  Engine::GameObject* managerObject = GetRuntime().FindObject(OmbrinScene::manager_name);
  manager = managerObject ? managerObject->GetComponent<GameManager>() : nullptr;
  Engine::GameObject* roundObject = GetRuntime().FindObject(OmbrinScene::round_name);
  round = roundObject ? roundObject->GetComponent<RoundPanel>() : nullptr;
  // Summary and LateUpdate use both pointers from here on without looking them up again.
  if (!manager || !round) throw std::logic_error("the autoplay bot needs the stair road's scene");
}

std::string AutoPlayer::Summary() const {
  return "Autoplay: road cells " + std::to_string(manager->cellList.size()) + ", gems left " +
         std::to_string(manager->targetManager->targets.size()) + ", cellBalance " +
         std::to_string(manager->cellBalance) + ", misses " + std::to_string(misses) + ", round " +
         StateName(round->State());
}

void AutoPlayer::Press(Engine::KeyCode key) {
  SendKey(key, true);
  held = key;
}

void AutoPlayer::SendKey(Engine::KeyCode key, bool pressed) {
  Engine::InputEvent event(Engine::InputEvent::Key{key, pressed});
  GetRuntime().GetInput().Push(std::move(event));
}

void AutoPlayer::LateUpdate() {
  if (phase == Phase::Done || !manager) return;
  if (held != Engine::KeyCode::None) {
    SendKey(held, false);
    held = Engine::KeyCode::None;
    // Returning here keeps a release and the next press in separate frames, so `held` never has to
    // remember two keys.
    return;
  }
  // The first cell is laid by GameManager::Start and is no join: four cells make three joins.
  const int joined = static_cast<int>(manager->cellList.size()) - 1;
  if (phase == Phase::Linger) {
    lingered += GetRuntime().Time().DeltaTime();
    if (lingered < linger_seconds) return;
    if (screenshot) GetRuntime().CaptureScreenshot(*screenshot);
    phase = Phase::Done;
    GetRuntime().Quit();
    return;
  }
  if (round->State() != RoundJudge::State::Playing || (joins && joined >= *joins)) {
    Engine::Log::Info(Summary());
    phase = Phase::Linger;
    return;
  }
  const bool sweeping = manager->lastAttachedCell->moveTween.IsActive();
  switch (phase) {
    case Phase::AttachAtStart:
      // Uses Press, not Attach, so it is not counted as a miss. While the road's only cell is also
      // the latest one, TryAttach returns without doing anything.
      Press(Engine::KeyCode::Space);
      phase = Phase::Mistime;
      return;
    case Phase::Mistime:
      if (!sweeping) {
        // No tread is moving yet, so one is sent out first; the phase stays until it is out of
        // reach.
        NextDirection(*manager);
      } else if (!RoadAim::StopPasses(*manager)) {
        Attach(*manager);
        phase = Phase::Aim;
      }
      return;
    case Phase::Aim: {
      if (!sweeping) {
        NextDirection(*manager);
        return;
      }
      const Target* next = RoadAim::NextGem(*manager, manager->GetLastCellPosition().z);
      // Frames times the current frame's length, so an estimate: at 60 frames a second and a one
      // second leg, the 241st frame is too long.
      const bool tooLong = ++waited * GetRuntime().Time().DeltaTime() > 4.0f * manager->cellMoveDuration;
      if ((next && RoadAim::StopCollects(*manager, *next)) || tooLong) Attach(*manager);
      return;
    }
    case Phase::Linger:
    case Phase::Done: return;
  }
}

void AutoPlayer::Attach(const GameManager& road) {
  const Target* next = RoadAim::NextGem(road, road.GetLastCellPosition().z);
  // Judged before the key is sent, from where the tread is now. A forced attach after too long a
  // wait counts as a miss unless it happens to collect.
  if (!next || !RoadAim::StopCollects(road, *next)) ++misses;
  waited = 0;
  Press(Engine::KeyCode::Space);
}

void AutoPlayer::NextDirection(const GameManager& road) {
  const Engine::Vector3 end = road.GetLastCellPosition();
  // Searches from the depth of the tread about to be made, one cell past the last. With no gem
  // there, or one straight ahead, the bot goes right; a gem at a smaller x sends it left.
  const Target* next = RoadAim::NextGem(road, end.z + road.cellSize.z);
  const bool right = !next || next->GetTransform().Position().x >= end.x;
  Press(right ? Engine::KeyCode::RightArrow : Engine::KeyCode::LeftArrow);
}

}  // namespace Pelk::Ombrin
