#pragma once

#include <vector>

#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"
#include "play/balls/CellBall.h"
#include "play/figure/Player.h"

namespace Pelk::Vexlo {

// Watches the marked balls go by: one that passes the figure's plane by more than `reach` without
// being cut can no longer be cut (a split line reaches forward only), and is published as a miss
// where it passed, at the figure's plane. Each ball counts once.
class PassWatch : public Engine::Component {
 public:
  // From the scene.
  Engine::Handle<Player> figure;
  // Centre distance at which a ball touches the figure.
  float reach = 0.0f;

 protected:
  // After the frame's balls moved.
  void LateUpdate() override;

 private:
  bool Passed(const CellBall& ball) const;

  // Marked balls already published.
  std::vector<Engine::Handle<CellBall>> missed;
};

}  // namespace Pelk::Vexlo
