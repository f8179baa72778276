#pragma once

#include <vector>

#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"
#include "platform/physics/TriggerListener.h"
#include "play/balls/CellBall.h"

namespace Pelk::Vexlo {

// Beside the figure's Player, on the same trigger: each obstacle (a ball without the marker)
// entering it publishes a hit at the figure, and while one is inside the figure is touching.
// Health is the Player's; this only tells whoever shows the hit.
class FigureContact : public Engine::Component, public Engine::TriggerListener {
 public:
  // An obstacle is inside the figure now.
  bool Touching() const;

  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

 private:
  static CellBall* Obstacle(Engine::Collider& other);

  // Obstacles inside; a ball destroyed inside reads as gone.
  std::vector<Engine::Handle<CellBall>> inside;
};

}  // namespace Pelk::Vexlo
