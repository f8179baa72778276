/*
 * Turns a held pointer or, without one, the keys and a gamepad stick into one deflection vector.
 * The pointer handlers store the holder's id and its deflection; Deflection reads that store while
 * the id is set and polls the input otherwise. LateUpdate then places the knob by whatever
 * Deflection gives in that frame.
 */
#include "platform/ui/widgets/Joystick.h"

#include "platform/core/input/Input.h"
#include "platform/core/math/FloatMath.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/ui/layout/RectTransform.h"

namespace Engine::UI {

namespace {

Vector2 HalfSize(const RectTransform& rectTransform) { return rectTransform.GetRect().Size() * 0.5f; }

}  // namespace

Vector2 Joystick::Deflection() const {
  // Follow has already shaped this value, so it is returned as it is.
  if (pointerId) return pointerDeflection;
  const Vector2 keys = KeyDeflection();
  const Vector2 stick = gamepadStick ? GetRuntime().GetInput().GamepadStick(*gamepadStick) : Vector2();
  // On a tie the keys count. Right and up held together give (1, 1), which Shaped brings to about
  // (0.71, 0.71).
  return Shaped(stick.SqrLength() > keys.SqrLength() ? stick : keys);
}

void Joystick::SetKeys(KeyCode left, KeyCode right, KeyCode up, KeyCode down) {
  leftKey = left;
  rightKey = right;
  upKey = up;
  downKey = down;
}

void Joystick::SetMode(Mode value) {
  mode = value;
  ShowBase();
}

void Joystick::SetDeadZone(float value) { deadZone = FloatMath::Clamp01(value); }

void Joystick::SetBase(RectTransform* rectTransform) {
  base = rectTransform;
  ShowBase();
}

void Joystick::SetKnob(RectTransform* rectTransform) { knob = rectTransform; }

void Joystick::OnPointerDown(const PointerEventData& event) {
  // A second pointer is ignored until the first is released. Follow reads the base unchecked, so a
  // press without one must not take hold.
  if (pointerId || !base) return;
  pointerId = event.pointerId;
  if (mode == Mode::Floating) {
    PlaceBaseAt(event.position);
    ShowBase();
    // The deflection starts at zero whether or not the base could be placed; the first drag
    // measures it.
    pointerDeflection = {};
    return;
  }
  Follow(event.position);
}

void Joystick::OnDrag(const PointerEventData& event) {
  // An empty id equals no pointer's id, so drags without a holder are dropped here.
  if (pointerId == event.pointerId) Follow(event.position);
}

void Joystick::OnPointerUp(const PointerEventData& event) {
  if (pointerId != event.pointerId) return;
  pointerId.reset();
  pointerDeflection = {};
  ShowBase();
}

void Joystick::Awake() { ShowBase(); }

void Joystick::LateUpdate() {
  if (!base || !knob) return;
  const Vector2 deflection = Deflection();
  const Vector2 half = HalfSize(*base);
  knob->SetAnchoredPosition({deflection.x * half.x, deflection.y * half.y});
}

Vector2 Joystick::Shaped(Vector2 raw) const {
  const Vector2 clamped = raw.SqrLength() > 1.0f ? raw.Normalized() : raw;
  // The dead zone cuts without rescaling: at 0.25 a length of 0.25 reads zero, while 0.5 stays
  // 0.5.
  return clamped.Length() <= deadZone ? Vector2{} : clamped;
}

Vector2 Joystick::KeyDeflection() const {
  const Input& input = GetRuntime().GetInput();
  const auto axis = [&input](KeyCode negative, KeyCode positive) {
    return (input.GetKey(positive) ? 1.0f : 0.0f) - (input.GetKey(negative) ? 1.0f : 0.0f);
  };
  return {axis(leftKey, rightKey), axis(downKey, upKey)};
}

void Joystick::Follow(Vector2 screen) {
  const auto local = base->Placement().ToLocal(screen);
  const Vector2 half = HalfSize(*base);
  // A base without width or height would make the divisions below divide by zero.
  if (!local || half.x <= 0.0f || half.y <= 0.0f) {
    pointerDeflection = {};
    return;
  }
  const Vector2 offset = *local - base->GetRect().Center();
  // Each axis has its own scale: on a base 200 by 100, an offset of (50, 25) gives (0.5, 0.5).
  pointerDeflection = Shaped({offset.x / half.x, offset.y / half.y});
}

void Joystick::PlaceBaseAt(Vector2 screen) {
  // The hidden base missed the last layout: place it against its parent now, move its centre
  // under the point, and place it again so the drag that follows measures from there.
  const Transform* parent = base->GetTransform().Parent();
  const auto* parentRect = parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
  if (!parentRect) return;
  base->Resolve(parentRect->GetRect(), parentRect->Placement());
  const Vector2 centre = base->Placement().ToScreen(base->GetRect().Center());
  // The move is a difference between two points, so it is converted as a vector and not as a
  // position.
  const auto shift = parentRect->Placement().VectorToLocal(screen - centre);
  if (!shift) return;
  base->SetAnchoredPosition(base->AnchoredPosition() + *shift);
  base->Resolve(parentRect->GetRect(), parentRect->Placement());
}

void Joystick::ShowBase() {
  if (!base) return;
  const bool shown = mode == Mode::Fixed || pointerId.has_value();
  base->GetGameObject().SetActive(shown);
}

}  // namespace Engine::UI
