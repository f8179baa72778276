#pragma once

#include <vector>

#include "platform/core/math/Color.h"
#include "platform/core/object/Component.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Handle.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "play/balls/CellBall.h"
#include "play/figure/Player.h"

namespace Pelk::Vexlo {

// Makes a marked ball and an obstacle impossible to mistake, in shape as much as in colour: on the
// frame a ball is made it gives a marked ball its palette colour at full value, lightened, so it
// stands out bright on every shade of the road with its dark slash on it, and an obstacle a
// tumbling cube of one warning yellow in place of its sphere (its collider stays as it was). Each
// ball also shows its lane at the figure's plane: a ring in the ball's colour that grows and
// brightens as the ball comes, from its first half of flight on, and goes once the ball is by.
//
// A ball's template brings the parts: the cube (a child named cube_name, its renderer off) and
// the ring (a child named hint_name, its renderer off).
class BallLooks : public Engine::Component {
 public:
  static constexpr const char* cube_name = "ObstacleCube";
  static constexpr const char* hint_name = "LaneHint";
  // How far a marked ball's colour goes toward white.
  static constexpr float marked_lightening = 0.65f;
  static constexpr Engine::Color obstacle_color{1.0f, 0.84f, 0.1f};
  // The ring's diameter in world units, and its alpha, as the ball comes from startZ to the figure.
  static constexpr float hint_far_size = 0.35f;
  static constexpr float hint_near_size = 0.8f;
  static constexpr float hint_far_alpha = 0.25f;
  static constexpr float hint_near_alpha = 0.9f;
  // Degrees a second the cube turns about two axes.
  static constexpr float tumble_speed = 90.0f;

  // From the scene.
  Engine::Handle<Player> figure;
  // Where balls start along z.
  float startZ = 0.0f;

  // The look a marked ball of that palette-derived colour gets.
  static Engine::Color MarkedColor(Engine::Color painted);

 protected:
  // After the frame's balls were made and moved.
  void LateUpdate() override;

 private:
  struct Look {
    Engine::Handle<CellBall> ball;
    Engine::Handle<Engine::SpriteRenderer> hint;
    Engine::Handle<Engine::GameObject> cube;
    Engine::Color color;
  };

  bool Known(const CellBall& ball) const;
  void Give(CellBall& ball);
  void Follow(const Look& look, float figureZ, float tumble) const;

  std::vector<Look> looks;
};

}  // namespace Pelk::Vexlo
