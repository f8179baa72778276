#pragma once

#include <vector>

#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"
#include "platform/render/Renderer.h"
#include "play/figure/FigureContact.h"

namespace Pelk::Vexlo {

// The figure blinks while an obstacle is inside it, and a little after, so even a grazing touch
// shows: its drawn parts go off and on every half period. In scaled game time, so a held run
// holds the blink too.
class FigureBlink : public Engine::Component {
 public:
  static constexpr float blink_period = 0.1f;
  // How long the blink goes on after the contact ends.
  static constexpr float tail_seconds = 0.3f;

  // From the scene.
  Engine::Handle<FigureContact> contact;
  std::vector<Engine::Handle<Engine::Renderer>> parts;

  bool Blinking() const { return left > 0.0f; }

 protected:
  void Update() override;

 private:
  void Show(bool shown);

  float left = 0.0f;
  float phase = 0.0f;
};

}  // namespace Pelk::Vexlo
