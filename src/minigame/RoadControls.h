#pragma once

#include <utility>

#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"

namespace Pelk::Ombrin {

class GameUI;

// Keys and the gamepad, each reaching its button's click path: arrows or W A S D for the
// directions, Space or Enter attach, N new game, Escape back; on a pad the D-pad or a flick of the
// left stick, A attach, Start new game, B back. A held key's repeats are no new presses.
class RoadControls : public Engine::Component {
 public:
  // How far the stick must go to count as a flick, and how near the centre it must come back
  // before the next one counts.
  static constexpr float flick_threshold = 0.6f;
  static constexpr float rest_threshold = 0.3f;

  explicit RoadControls(Engine::Handle<GameUI> ui) : ui(std::move(ui)) {}

 protected:
  void Update() override;

 private:
  Engine::Handle<GameUI> ui;
  bool stickAtRest = true;
};

}  // namespace Pelk::Ombrin
