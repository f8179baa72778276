#pragma once

#include <string>

#include "platform/core/input/Input.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/layout/Canvas.h"
#include "platform/ui/layout/Rect.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Graphic.h"

// A runtime with a user interface and one canvas whose units are screen pixels until the screen
// size changes, plus the pointer moves a test needs.
struct UiScene {
  Engine::Runtime runtime;
  Engine::UI::UISystem ui{runtime};
  Engine::GameObject& canvasObject = runtime.CreateObject("Canvas");
  Engine::UI::Canvas& canvas = canvasObject.AddComponent<Engine::UI::Canvas>();

  Engine::Input& In() { return runtime.GetInput(); }
  void Frame() { runtime.Step(1.0f / 60.0f); }

  // A child whose rectangle is r in its parent's coordinates (anchors and pivot at the bottom left).
  static Engine::UI::RectTransform& Place(Engine::GameObject& object, Engine::UI::Rect r) {
    auto* rect = object.GetComponent<Engine::UI::RectTransform>();
    if (!rect) rect = &object.AddComponent<Engine::UI::RectTransform>();
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition(r.Min());
    rect->SetSizeDelta(r.Size());
    return *rect;
  }
  // A child object placed at r that holds a component of type T (a graphic first when T needs
  // one as its pointer target).
  template <class T>
  T& Add(Engine::GameObject& parent, const std::string& name, Engine::UI::Rect r) {
    Engine::GameObject& object = parent.CreateChild(name);
    Place(object, r);
    if constexpr (!std::is_base_of_v<Engine::UI::Graphic, T>) object.AddComponent<Engine::UI::Graphic>();
    return object.AddComponent<T>();
  }
  template <class T>
  T& Add(const std::string& name, Engine::UI::Rect r) {
    return Add<T>(canvasObject, name, r);
  }

  void MouseTo(Engine::Vector2 at) { In().Push(Engine::InputEvent::PointerMove{at}); }
  void MouseDown(Engine::Vector2 at) {
    In().Push(Engine::InputEvent::PointerMove{at});
    In().Push(Engine::InputEvent::PointerButton{0, true});
    Frame();
  }
  void MouseUp(Engine::Vector2 at) {
    In().Push(Engine::InputEvent::PointerMove{at});
    In().Push(Engine::InputEvent::PointerButton{0, false});
    Frame();
  }
  void Click(Engine::Vector2 at) {
    MouseDown(at);
    MouseUp(at);
  }
};
