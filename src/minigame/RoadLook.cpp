/*
 * Shows the state of the round without changing its rules: it reads the manager's lists after the
 * frame's updates and draws what it finds. Start records the gems and listens to the attach
 * button; LateUpdate then colours the treads, places the aim strip and marks collected gems. A
 * collected gem is noticed by its absence from the gem manager's list, so the list must be filled
 * before Start runs.
 */
#include "minigame/RoadLook.h"

#include <algorithm>
#include <memory>

#include "minigame/GameManager.h"
#include "minigame/GameUI.h"
#include "minigame/OmbrinScene.h"
#include "minigame/StairsCell.h"
#include "minigame/Target.h"
#include "minigame/TargetManager.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/render/Material.h"
#include "platform/tween/RenderTweens.h"
#include "platform/tween/TweenEngine.h"

namespace Pelk::Ombrin {

namespace {

constexpr Engine::Color aim_faint{1.0f, 0.95f, 0.75f, 0.12f};
constexpr Engine::Color aim_bright{1.0f, 0.95f, 0.75f, 0.42f};
// No round makes more, so tracking them never grows the list mid-round.
constexpr std::size_t expected_treads = OmbrinScene::max_cells;

// Compares live pointers, so a null cell would match any dead handle; the caller passes only live
// cells.
bool Holds(const std::vector<Engine::Handle<StairsCell>>& cells, const StairsCell* cell) {
  return std::any_of(cells.begin(), cells.end(),
                     [cell](const Engine::Handle<StairsCell>& held) { return held.Get() == cell; });
}

}  // namespace

void RoadLook::Start() {
  // Room for 1 + 4 × 9 = 37 treads.
  treads.reserve(expected_treads);
  GameManager* manager = parts.manager.Get();
  if (!manager) return;
  for (const Engine::Handle<Target>& target : manager->targetManager->targets) {
    // The position is kept beside the handle because the burst comes when the gem may no longer
    // exist. Gems made after this point are not counted in the total.
    if (const Target* live = target.Get()) gemsSeen.push_back({target, live->GetTransform().Position()});
  }
  if (GameUI* ui = manager->gameUI.Get(); ui && ui->attachBtn) {
    // Holds a handle to itself, so a click that comes after this component has gone does nothing.
    ui->attachBtn->onClick.AddListener([self = Engine::Handle<RoadLook>(*this)] {
      if (RoadLook* look = self.Get()) look->OnAttachPressed();
    });
  }
}

void RoadLook::OnAttachPressed() {
  const GameManager* manager = parts.manager.Get();
  if (!manager) return;
  const StairsCell* latest = manager->lastAttachedCell.Get();
  // Judges by the manager's state when the click arrives: a latest tread that is already the
  // road's end has joined and gets no flash.
  if (latest && latest != manager->cellList.back().Get()) {
    flashed = manager->lastAttachedCell;
    flashUntil = GetRuntime().Time().Time() + flash_seconds;
  }
}

void RoadLook::LateUpdate() {
  const GameManager* manager = parts.manager.Get();
  if (!manager || manager->cellList.empty()) return;
  ColourTreads(*manager);
  Aim(*manager);
  BurstCollected(*manager);
}

void RoadLook::ColourTreads(const GameManager& manager) {
  // Takes in at most one tread a frame. A tread that is not the latest at some LateUpdate is never
  // tracked, and so never coloured.
  if (treads.empty() || treads.back() != manager.lastAttachedCell) treads.push_back(manager.lastAttachedCell);
  const bool flashing = GetRuntime().Time().Time() < flashUntil;
  for (const Engine::Handle<StairsCell>& held : treads) {
    StairsCell* cell = held.Get();
    if (!cell) continue;
    auto* mesh = cell->GetComponent<Engine::MeshRenderer>();
    if (!mesh) continue;
    const bool joined = Holds(manager.cellList, cell);
    Engine::Color colour = joined                       ? OmbrinScene::stone
                           : cell->moveTween.IsActive() ? OmbrinScene::sweeping
                                                        : OmbrinScene::unjoined;
    // Comes last so that the miss colour wins over the other three while the flash lasts.
    if (flashing && flashed.Get() == cell) colour = OmbrinScene::missed;
    mesh->SetPropertyColor("_Color", colour);
    if (cell->GetGameObject().ChildCount() > 0) cell->GetGameObject().GetChild(0).SetActive(joined);
  }
}

void RoadLook::Aim(const GameManager& manager) {
  Engine::MeshRenderer* aim = parts.aim.Get();
  if (!aim) return;
  const StairsCell* latest = manager.lastAttachedCell.Get();
  const bool sweeping = latest && latest->moveTween.IsActive();
  aim->SetEnabled(sweeping);
  // Cleared before the early return, so no earlier hit lingers once the sweep stops.
  aimsAtGem = false;
  if (!sweeping) return;
  const Engine::Vector3 at = latest->GetTransform().Position();
  // The box is placed by its centre: half a tread plus half the strip's length puts its near end
  // on the tread's front face. For a tread 0.6 deep at z = 1.2, the strip starts at 1.5.
  aim->GetTransform().SetPosition(at + Engine::Vector3(0.0f, 0.0f, manager.cellSize.z * 0.5f + aim_length * 0.5f));
  aim->GetTransform().SetLocalScale(Engine::Vector3(manager.cellSize.x, aim_height, aim_length));
  // The count passed is the index the tread would take if it joined now.
  aimsAtGem =
      manager.targetManager->GetTarget(static_cast<int>(manager.cellList.size()), *latest, manager.cellSize) != nullptr;
  aim->SetPropertyColor("_Color", aimsAtGem ? aim_bright : aim_faint);
}

void RoadLook::BurstCollected(const GameManager& manager) {
  int collected = 0;
  for (Gem& gem : gemsSeen) {
    // The flag stays set, so each gem bursts and fades once but is counted every frame.
    if (!gem.collected) {
      const Target* live = gem.target.Get();
      const auto& left = manager.targetManager->targets;
      // The null test has to come first: a dead gem would otherwise equal a dead handle still in
      // the list and seem uncollected.
      gem.collected = !live || std::none_of(left.begin(), left.end(),
                                            [live](const Engine::Handle<Target>& held) { return held.Get() == live; });
      if (gem.collected) {
        if (Engine::ParticleSystem* sparks = parts.sparks.Get()) {
          sparks->GetTransform().SetPosition(gem.position);
          sparks->Play();
        }
        Fade(gem.position);
      }
    }
    collected += gem.collected ? 1 : 0;
  }
  // The label's text is built only when the count has changed.
  if (collected == shownCollected) return;
  shownCollected = collected;
  if (Engine::UI::Text* label = parts.gems.Get())
    label->SetText("Gems " + std::to_string(collected) + "/" + std::to_string(gemsSeen.size()));
}

void RoadLook::Fade(Engine::Vector3 at) {
  auto* tweens = GetRuntime().FindSystem<Engine::Tween::TweenEngine>();
  // The fade uses an object of its own, so it does not depend on the collected gem staying alive.
  Engine::GameObject& ghost = GetRuntime().CreateObject("CollectedGem");
  ghost.GetTransform().SetPosition(at);
  ghost.GetTransform().SetLocalScale(Engine::Vector3::One() * OmbrinScene::gem_size);
  auto& mesh = ghost.AddComponent<Engine::MeshRenderer>(Engine::MeshShape::Sphere);
  mesh.SetSharedMaterial(std::make_shared<Engine::Material>(Engine::ShaderKind::Unlit));
  mesh.SetPropertyColor("_Color", OmbrinScene::gem);
  if (tweens) {
    // Grows from 0.38 to 0.38 × 2.2 = 0.836 while the colour below goes clear over the same time.
    tweens->Scale(ghost.GetTransform(), OmbrinScene::gem_size * 2.2f, fade_seconds);
    Engine::Color gone = OmbrinScene::gem;
    gone.a = 0.0f;
    Engine::Tween::RenderTweens::PropertyColor(*tweens, mesh, "_Color", gone, fade_seconds);
  }
  // Runs with or without a tween engine; without one, the sphere keeps its size and colour until
  // it is removed.
  GetRuntime().Destroy(ghost, fade_seconds);
}

}  // namespace Pelk::Ombrin
