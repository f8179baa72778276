#pragma once

#include "framework/timers/Timer.h"
#include "platform/core/object/Component.h"

namespace PelkGame {

// Owns a Timer and advances it by the frame delta once per frame.
class MonoTimer : public Engine::Component {
 public:
  // Handed to the timer when the component is created.
  bool pause = true;

  Timer& GetTimer() { return timer; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  Timer timer;
};

}  // namespace PelkGame
