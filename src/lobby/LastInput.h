#pragma once

#include <optional>

#include "platform/core/input/Input.h"
#include "platform/core/object/Component.h"

namespace Pelk::Vexlo {

// Which kind of input the player used last: the keyboard, a game pad, or the pointer (a finger,
// or the mouse standing in for one). The component looks at every frame's input; the kind is kept
// for the whole process, so the play scene knows what the lobby saw last. Keys until anything
// else is used.
class LastInput : public Engine::Component {
 public:
  enum class Kind { Keys, Pad, Touch };

  // A stick counts as used from this deflection on.
  static constexpr float stick_used = 0.5f;

  static Kind Last() { return last; }
  static void SetLast(Kind kind) { last = kind; }
  // The kind of this frame's presses (a key, a pad's button, a pointer's press or a new touch),
  // the keyboard first; nothing when none went down.
  static std::optional<Kind> Pressed(const Engine::Input& input);
  // Presses, or a pad stick pushed past stick_used.
  static std::optional<Kind> Used(const Engine::Input& input);

 protected:
  void Update() override;

 private:
  static inline Kind last = Kind::Keys;
};

}  // namespace Pelk::Vexlo
