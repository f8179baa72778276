#pragma once

#include "framework/toolkit/BaseBehaviour.h"
#include "platform/core/math/Vector3.h"
#include "platform/core/object/Handle.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/LineRenderer.h"

namespace Pelk::Vexlo {

// A short line on the figure that cuts the first ball within one unit along its forward direction.
// Its own frame step does nothing: the joystick scheme aims it and calls TrySplit each frame, and a
// split button only shows it. Update1, a sweep while switched on, is driven by nothing.
class SplitLine : public PelkGame::BaseBehaviour {
 public:
  // How far the ray reaches, in world units.
  static constexpr float split_distance = 1.0f;

  // True while the line is switched on.
  bool split = false;
  // From the scene, for the sweep: degrees per second, about a world-space axis.
  float speed = 0.0f;
  Engine::Vector3 rotateAxis;
  // The line renderer of the line's own object, taken when the line starts.
  Engine::Handle<Engine::LineRenderer> lineRenderer;
  // Seconds of sweep times 2, restarted when the line is switched on.
  float acValue = 0.0f;
  // The last ray test's result; empty after a miss.
  Engine::RaycastHit hit;

  // A repeat of the current state changes nothing. Switching on shows the line, restarts the sweep
  // and turns the line back to face world +z, toward the oncoming balls.
  void SetSplit(bool value);
  // The sweep's speed-up: (clamp01(value) * 1.3)^2 + 1, from 1 at 0 to 2.69 from 1 on.
  static float GetMul(float value);
  // One ray from the line along its forward direction; a ball hit first is asked to split (an
  // obstacle declines).
  void TrySplit();
  // While on: turns the line by the sweep, which speeds up to 2.69 times speed within 0.5 s of
  // switching on, then tests the ray.
  void Update1();

 protected:
  void Start() override;
};

}  // namespace Pelk::Vexlo
