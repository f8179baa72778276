#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/object/Component.h"
#include "platform/core/object/Lifetime.h"
#include "platform/core/object/Transform.h"

namespace Engine {

class Runtime;
class Scene;

// A node of a scene: a name, a tag, an active flag, a transform, components and child objects.
// Its scene (or its parent) owns it; everyone else refers to it through a Handle. Objects are
// made by Scene::CreateObject, CreateChild or ObjectTemplate::Instantiate, and removed by
// Runtime::Destroy at the end of a frame.
class GameObject : public Lifetime {
 public:
  GameObject(Runtime& runtime, Scene& scene, std::string name);
  ~GameObject();

  const std::string& Name() const { return name; }
  void SetName(std::string value) { name = std::move(value); }
  const std::string& Tag() const { return tag; }
  void SetTag(std::string value) { tag = std::move(value); }
  bool CompareTag(std::string_view value) const { return tag == value; }

  bool IsActiveSelf() const { return activeSelf; }
  // False when the object or any of its ancestors is inactive.
  bool IsActiveInHierarchy() const;
  // Turning an object off in the hierarchy ends the routines hosted on it and its descendants.
  void SetActive(bool value);

  Transform& GetTransform() { return transform; }
  const Transform& GetTransform() const { return transform; }
  Runtime& GetRuntime() const { return runtime; }
  Scene& GetScene() const { return *scene; }

  // Creates the component; its Awake runs at once, or at the end of the scene or template build
  // that is under way.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Attach(std::move(component));
    return added;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& component : components) {
      if (auto* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
  }
  // Every component of type T on this object, in the order added, into results (cleared first;
  // its storage is reused).
  template <class T>
  void GetComponents(std::vector<T*>& results) const {
    results.clear();
    for (const auto& component : components) {
      if (auto* found = dynamic_cast<T*>(component.get())) results.push_back(found);
    }
  }
  // The own object first, then the descendants depth first, active or not.
  template <class T>
  T* GetComponentInChildren() const {
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children) {
      if (T* found = child->GetComponentInChildren<T>()) return found;
    }
    return nullptr;
  }
  // Destroys the first component of type T at the end of the frame; false when there is none.
  template <class T>
  bool RemoveComponent() {
    T* found = GetComponent<T>();
    if (found) RemoveComponent(*found);
    return found != nullptr;
  }
  void RemoveComponent(Component& component);
  std::size_t ComponentCount() const { return components.size(); }

  // A new active child at the parent's origin (local position zero, no rotation, unit scale).
  GameObject& CreateChild(std::string childName);
  std::size_t ChildCount() const { return children.size(); }
  GameObject& GetChild(std::size_t index) const { return *children.at(index); }

 private:
  friend class Runtime;
  friend class Scene;
  friend class Transform;

  void Attach(std::unique_ptr<Component> component);
  // Moves ownership of this object under the new parent, or to its scene's roots for nullptr.
  void MoveUnder(GameObject* newParent);
  std::unique_ptr<GameObject> TakeFromOwner();
  void SetScene(Scene& newScene);
  void EndRoutinesInTree();

  Runtime& runtime;
  Scene* scene;
  std::string name;
  std::string tag;
  bool activeSelf = true;
  bool destroyRequested = false;
  Transform transform;
  std::vector<std::unique_ptr<Component>> components;
  std::vector<std::unique_ptr<GameObject>> children;
};

}  // namespace Engine
