#pragma once

#include <string>
#include <vector>

#include "platform/core/math/Vector3.h"
#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"

namespace Pelk::Ombrin {

class GameManager;
class StairsCell;
class Target;

// How the round looks, read from the game's state and never changing it: joined treads warm
// stone with a lit edge, the sweeping tread bright, unjoined treads grey and see-through; a faint
// aim beam ahead of the sweeping tread, brighter while a gem is in its path; a collected gem
// bursts in sparks and fades; a missed attach flashes the tread red; the gems collected in the
// top-left label. Treads carry their mesh on their own object and their lit edge on a child.
class RoadLook : public Engine::Component {
 public:
  static constexpr float flash_seconds = 0.35f;
  static constexpr float fade_seconds = 0.45f;
  static constexpr float aim_length = 24.0f;
  static constexpr float aim_height = 0.04f;

  struct Parts {
    Engine::Handle<GameManager> manager;
    Engine::Handle<Engine::MeshRenderer> aim;
    Engine::Handle<Engine::ParticleSystem> sparks;
    Engine::Handle<Engine::UI::Text> gems;
  };

  explicit RoadLook(Parts parts) : parts(std::move(parts)) {}

  // Whether the aim beam saw a gem in the sweeping tread's path this frame.
  bool AimsAtGem() const { return aimsAtGem; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  struct Gem {
    Engine::Handle<Target> target;
    Engine::Vector3 position;
    bool collected = false;
  };

  void OnAttachPressed();
  void ColourTreads(const GameManager& manager);
  void Aim(const GameManager& manager);
  void BurstCollected(const GameManager& manager);
  void Fade(Engine::Vector3 at);

  Parts parts;
  std::vector<Engine::Handle<StairsCell>> treads;
  std::vector<Gem> gemsSeen;
  Engine::Handle<StairsCell> flashed;
  float flashUntil = 0.0f;
  int shownCollected = -1;
  bool aimsAtGem = false;
};

}  // namespace Pelk::Ombrin
