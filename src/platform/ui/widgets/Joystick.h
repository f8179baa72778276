#pragma once

#include <optional>

#include "platform/core/input/KeyCode.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"
#include "platform/ui/events/PointerHandlers.h"

namespace Engine::UI {

class RectTransform;

// A virtual thumb stick. Sits on the touch area (an object with a pointer-target graphic); its
// base and knob are images: the base a child of the area, the knob a child of the base. Dragging
// reports the knob's deflection from the base's centre in base half-sizes, each axis in -1..1 and
// the pair clamped to the unit circle; a deflection whose length is at most the dead zone reads
// 0. It reads 0 at rest and from the release on. One pointer at a time works the stick.
//
// Fixed: the base stays where the layout puts it. Floating: the base is hidden at rest and
// appears centred where the pointer goes down.
//
// While no pointer holds it, keys (when set) and a gamepad stick (when chosen) drive it: the keys
// held give each axis -1, 0 or 1 (opposite keys cancel), and the longer of that and the stick's
// deflection counts, under the same clamp and dead zone. A pointer that holds it wins over both.
class Joystick : public Component, public PointerDownHandler, public PointerUpHandler, public DragHandler {
 public:
  enum class Mode { Fixed, Floating };

  float Horizontal() const { return Deflection().x; }
  float Vertical() const { return Deflection().y; }
  Vector2 Deflection() const;

  Mode GetMode() const { return mode; }
  void SetMode(Mode value);
  float DeadZone() const { return deadZone; }
  // A length in 0..1 of the deflection (clamped).
  void SetDeadZone(float value);
  void SetBase(RectTransform* rectTransform);
  void SetKnob(RectTransform* rectTransform);
  // The gamepad stick that drives the joystick while no pointer does (Input::GamepadStick index);
  // none by default.
  void SetGamepadStick(std::optional<std::size_t> stick) { gamepadStick = stick; }
  // The keys that push it left, right, up and down while no pointer holds it; KeyCode::None for
  // none, the default.
  void SetKeys(KeyCode left, KeyCode right, KeyCode up, KeyCode down);
  bool IsHeld() const { return pointerId.has_value(); }

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  bool UsesDragThreshold() const override { return false; }

 protected:
  void Awake() override;
  // Places the knob for the deflection of this frame, the gamepad's included.
  void LateUpdate() override;

 private:
  Vector2 Shaped(Vector2 raw) const;
  Vector2 KeyDeflection() const;
  void Follow(Vector2 screen);
  void PlaceBaseAt(Vector2 screen);
  void ShowBase();

  Mode mode = Mode::Fixed;
  float deadZone = 0.0f;
  Handle<RectTransform> base;
  Handle<RectTransform> knob;
  std::optional<std::size_t> gamepadStick;
  KeyCode leftKey = KeyCode::None;
  KeyCode rightKey = KeyCode::None;
  KeyCode upKey = KeyCode::None;
  KeyCode downKey = KeyCode::None;
  std::optional<int> pointerId;
  Vector2 pointerDeflection;
};

}  // namespace Engine::UI
