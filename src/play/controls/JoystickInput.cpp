/*
 * Turns stick deflections into a place for the figure and an angle for the split line, both worked
 * out afresh each frame. In both, the two axes are independent and each side of centre has its own
 * end value, so the reach may differ left from right and top from bottom.
 */
#include "play/controls/JoystickInput.h"

#include "platform/core/math/FloatMath.h"
#include "platform/core/math/Quaternion.h"

namespace Pelk::Vexlo {

using Engine::FloatMath;

void JoystickInput::Update() {
  HandleLeft();
  HandleRight();
}

void JoystickInput::HandleLeft() {
  const Engine::Vector2 place = PlaceFor(*player, leftStick->Horizontal(), leftStick->Vertical());
  Engine::Transform& tf = player->cacheTf();
  tf.SetPosition({place.x, place.y, tf.Position().z});
}

// Static and free of side effects, because AutoPlayer::Dodge also uses it to try places before it
// moves the stick.
Engine::Vector2 JoystickInput::PlaceFor(const Player& figure, float h, float v) {
  const Engine::Vector3 rest = figure.origionPosition;
  float x = rest.x;
  if (h < 0.0f) {
    // h + 1 runs from 0 at full left to 1 at rest: with left at -2 and rest at 0, h = -0.25 gives
    // -0.5.
    x = FloatMath::Lerp(figure.leftPosition.x, rest.x, h + 1.0f);
  } else if (h > 0.0f) {
    x = FloatMath::Lerp(rest.x, figure.rightPosition.x, h);
  }
  float y = rest.y;
  if (v > 0.0f) {
    y = FloatMath::Lerp(rest.y, figure.topPosition.y, v);
  } else if (v < 0.0f) {
    y = FloatMath::Lerp(rest.y, figure.bottomPosition.y, -v);
  }
  return {x, y};
}

void JoystickInput::HandleRight() {
  float h = slideGesture->Horizontal();
  float v = slideGesture->Vertical();
  if (h == 0.0f && v == 0.0f) {
    h = rightStick->Horizontal();
    v = rightStick->Vertical();
  }
  HandleRight(h, v);
}

void JoystickInput::HandleRight(float h, float v) {
  float yaw = 0.0f;
  if (h < 0.0f) {
    yaw = FloatMath::Lerp(0.0f, left, -h);
  } else if (h > 0.0f) {
    yaw = FloatMath::Lerp(0.0f, right, h);
  }
  float pitch = 0.0f;
  if (v > 0.0f) {
    pitch = FloatMath::Lerp(0.0f, top, v);
  } else if (v < 0.0f) {
    pitch = FloatMath::Lerp(0.0f, bottom, -v);
  }
  SplitLine& line = *splitLine;
  // Pitch about x first, then yaw about the world's vertical, no roll.
  line.cacheTf().SetRotation(Engine::Quaternion::Euler(pitch, yaw, 0.0f));
  const bool aimed = h != 0.0f || v != 0.0f;
  line.lineRenderer->SetEnabled(aimed);
  // Comes after the rotation is set, so the test uses this frame's aim.
  if (aimed) line.TrySplit();
}

}  // namespace Pelk::Vexlo
