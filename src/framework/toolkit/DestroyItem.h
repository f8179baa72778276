#pragma once

#include "platform/core/object/Component.h"

namespace PelkGame {

// Removes its object, at once or after a delay of game time.
class DestroyItem : public Engine::Component {
 public:
  DestroyItem();

  // Seconds of game time before a planned removal; set in the scene.
  float delay = 0.0f;
  // Whether the removal is planned when the component starts; set in the scene.
  bool auto_ = true;

  // Die now for a zero delay, else once after `delay` seconds of game time.
  void DieWithPlan();
  // Destroys the object at the end of the frame; that cannot be undone.
  void Die();
  void DieNow();
  // Cancels every planned removal.
  void CancelDie();

 protected:
  void Start() override;
};

}  // namespace PelkGame
