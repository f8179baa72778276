#pragma once

#include "framework/toolkit/BaseBehaviour.h"
#include "framework/ui/SlideGesture.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/object/Handle.h"
#include "platform/ui/widgets/Joystick.h"
#include "play/figure/Player.h"
#include "play/figure/SplitLine.h"

namespace Pelk::Vexlo {

// The joystick scheme. Each frame the left stick places the figure directly between its rest and
// its four positions, and the right stick (or a slide on the screen, which wins) aims one split
// line and tests it for a ball while it is deflected. Any deflection other than exactly 0 counts:
// a dead zone is the stick's own. It keeps no state between frames.
class JoystickInput : public PelkGame::BaseBehaviour {
 public:
  // All from the scene.
  Engine::Handle<Engine::UI::Joystick> leftStick;
  Engine::Handle<Engine::UI::Joystick> rightStick;
  Engine::Handle<Player> player;
  Engine::Handle<SplitLine> splitLine;
  // Degrees at full deflection: signed yaw (about world y) for left and right, signed pitch (about
  // x; negative tilts up) for top and bottom.
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
  Engine::Handle<PelkGame::SlideGesture> slideGesture;
  // Not used.
  float editor_h = 0.0f;
  float editor_v = 0.0f;

  // The figure at the place the left stick points to, at its own z; a centred stick is the rest.
  void HandleLeft();
  // Where the left stick's deflection (h, v) places the figure across the track (x and y).
  static Engine::Vector2 PlaceFor(const Player& figure, float h, float v);
  // The slide's input, or the right stick's while no slide is in progress.
  void HandleRight();
  // Aims the line by pitch then yaw, shows it exactly while deflected and then tests its ray.
  void HandleRight(float h, float v);

 protected:
  void Update() override;
};

}  // namespace Pelk::Vexlo
