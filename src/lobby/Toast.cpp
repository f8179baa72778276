/*
 * Puts a short message on the canvas and takes it away again after a delay. Show makes a copy of
 * the template and sets its text, Start schedules Die, and Die fades the copy out and destroys it.
 */
#include "lobby/Toast.h"

#include "platform/core/io/Log.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/ObjectTemplate.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/layout/CanvasGroup.h"
#include "platform/ui/widgets/Text.h"

namespace Pelk::Vexlo {

namespace {

constexpr const char* canvas_object = "Canvas";
constexpr const char* die_operation = "Die";

}  // namespace

Toast* Toast::Show(Engine::Runtime& runtime, const Engine::ObjectTemplate& toastTemplate, const std::string& content) {
  Engine::GameObject* canvas = runtime.FindObject(canvas_object);
  if (!canvas) {
    Engine::Log::Warning("Toast: no \"Canvas\" to show \"" + content + "\" on");
    return nullptr;
  }
  Toast* toast = toastTemplate.Instantiate(canvas->GetTransform()).GetComponent<Toast>();
  if (toast) toast->SetContent(content);
  return toast;
}

Toast* Toast::Show(Engine::Runtime& runtime, const Engine::ObjectTemplate& toastTemplate, const std::string& content,
                   float duration) {
  Toast* toast = Show(runtime, toastTemplate, content);
  // The duration has to be set before Start runs, as Start hands it to Invoke; a later change does
  // not move the fade.
  if (toast) toast->duration = duration;
  return toast;
}

void Toast::SetContent(const std::string& content) {
  if (auto* label = GetComponentInChildren<Engine::UI::Text>()) label->SetText(content);
}

void Toast::Die() {
  Engine::UI::CanvasGroup* group = cg.Get();
  auto* tweens = GetRuntime().FindSystem<Engine::Tween::TweenEngine>();
  // With nothing to fade or no tween engine to do it, the toast goes at once instead of staying on
  // screen.
  if (!group || !tweens) {
    GetRuntime().Destroy(GetGameObject());
    return;
  }
  // The toast may be destroyed by something else during the fade, so the callback holds a handle
  // and checks it rather than keeping a bare pointer.
  Engine::Tween::UiTweens::Fade(*tweens, *group, 0.0f, fade_seconds).OnComplete([self = Engine::Handle<Toast>(*this)] {
    if (Toast* toast = self.Get()) toast->GetRuntime().Destroy(toast->GetGameObject());
  });
}

void Toast::Start() {
  // The name is bound to Die first, so that Invoke can find it.
  Expose(die_operation, [this] { Die(); });
  Invoke(die_operation, duration);
}

}  // namespace Pelk::Vexlo
