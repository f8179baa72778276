#pragma once

#include <string>

#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"

namespace Engine {
class ObjectTemplate;
class Runtime;
}  // namespace Engine

namespace Engine::UI {
class CanvasGroup;
}

namespace Pelk::Vexlo {

// A short message that fades out and destroys itself; it sits on each toast template.
class Toast : public Engine::Component {
 public:
  static constexpr float fade_seconds = 0.2f;

  // Seconds the toast stays before fading; set in the template, or by Show with a duration.
  float duration = 2.0f;
  // Faded to 0 by Die.
  Engine::Handle<Engine::UI::CanvasGroup> cg;

  // A copy of the template under the runtime's "Canvas" (its local placement kept), showing the
  // content. Without a "Canvas" nothing is shown and the message is logged; null then, and when
  // the template carries no Toast.
  static Toast* Show(Engine::Runtime& runtime, const Engine::ObjectTemplate& toastTemplate, const std::string& content);
  static Toast* Show(Engine::Runtime& runtime, const Engine::ObjectTemplate& toastTemplate, const std::string& content,
                     float duration);

  // Sets the first text label on the toast's object or under it.
  void SetContent(const std::string& content);
  // Fades cg out, then destroys the toast's object.
  void Die();

 protected:
  // Schedules Die after `duration` seconds of game time.
  void Start() override;
};

}  // namespace Pelk::Vexlo
