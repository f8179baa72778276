#pragma once

#include "platform/core/math/Color.h"
#include "platform/core/object/Handle.h"
#include "platform/ui/widgets/Graphic.h"
#include "play/look/TweenAnimation.h"

namespace Pelk::Vexlo {

// Moves the colour of the user-interface graphic on its object toward `to`, alpha included.
class GraphicAnimation : public TweenAnimation {
 public:
  GraphicAnimation() : TweenAnimation(Engine::Tween::Ease::Unset) {}

  // Not applied: the tween starts from the current colour.
  Engine::Color from;
  Engine::Color to;

 protected:
  Engine::Tween::TweenHandle StartTween() override;

 private:
  // The graphic on the own object, looked up on first use and again once it has gone; throws
  // std::logic_error when there is none.
  Engine::UI::Graphic& graphics();

  Engine::Handle<Engine::UI::Graphic> _graphics;
};

}  // namespace Pelk::Vexlo
