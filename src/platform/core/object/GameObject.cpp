/*
 * Keeps ownership and hierarchy in step: an object sits in a unique_ptr list, its parent's
 * children or its scene's roots, while its Transform holds the matching parent pointer.
 * Reparenting runs from Transform::SetParent through MoveUnder and TakeFromOwner, and the parent
 * pointer changes after the move. Components pass through Attach into the Runtime's registry, and
 * removal goes back to the Runtime.
 */
#include "platform/core/object/GameObject.h"

#include <algorithm>

#include "platform/core/object/Scene.h"
#include "platform/core/runtime/Runtime.h"

namespace Engine {

GameObject::GameObject(Runtime& runtime, Scene& scene, std::string name)
    : runtime(runtime), scene(&scene), name(std::move(name)), transform(*this) {}

GameObject::~GameObject() = default;

bool GameObject::IsActiveInHierarchy() const {
  for (const GameObject* o = this; o;) {
    if (!o->activeSelf) return false;
    const Transform* parent = o->transform.Parent();
    o = parent ? &parent->GetGameObject() : nullptr;
  }
  return true;
}

void GameObject::SetActive(bool value) {
  if (value == activeSelf) return;
  // Read before the flag changes, since the walk starts with this object's own activeSelf.
  const bool wasActive = IsActiveInHierarchy();
  activeSelf = value;
  if (wasActive && !value) EndRoutinesInTree();
}

void GameObject::RemoveComponent(Component& component) { runtime.Destroy(component); }

GameObject& GameObject::CreateChild(std::string childName) {
  auto child = std::make_unique<GameObject>(runtime, *scene, std::move(childName));
  child->transform.parent = &transform;
  children.push_back(std::move(child));
  return *children.back();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  // The owner is set before Register, which may run Awake at once.
  component->owner = this;
  Component& attached = *component;
  components.push_back(std::move(component));
  runtime.Register(attached);
}

void GameObject::MoveUnder(GameObject* newParent) {
  std::unique_ptr<GameObject> self = TakeFromOwner();
  if (newParent) {
    SetScene(*newParent->scene);
    newParent->children.push_back(std::move(self));
  } else {
    scene->roots.push_back(std::move(self));
  }
}

std::unique_ptr<GameObject> GameObject::TakeFromOwner() {
  // The parent pointer picks the list to search, so it must still name the current owner here.
  auto& siblings = transform.parent ? transform.parent->owner.children : scene->roots;
  const auto found = std::find_if(siblings.begin(), siblings.end(), [this](const auto& o) { return o.get() == this; });
  std::unique_ptr<GameObject> self = std::move(*found);
  siblings.erase(found);
  return self;
}

void GameObject::SetScene(Scene& newScene) {
  scene = &newScene;
  for (const auto& child : children) child->SetScene(newScene);
}

void GameObject::EndRoutinesInTree() {
  for (const auto& component : components) runtime.routines.StopAll(*component);
  for (const auto& child : children) {
    // A child switched off itself was already inactive in the hierarchy, so its subtree is
    // skipped.
    if (child->activeSelf) child->EndRoutinesInTree();
  }
}

}  // namespace Engine
