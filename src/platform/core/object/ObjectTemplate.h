#pragma once

#include <functional>
#include <string>

#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector3.h"

namespace Engine {

class GameObject;
class Scene;
class Transform;

// A recipe for an object tree, the way a prefab asset is one: the root's name, tag and transform
// values, and a builder that adds the root's components and children. Every Instantiate builds a
// fresh tree; the Awake calls of its components run once the whole tree is built, so they can
// find their own parts.
class ObjectTemplate {
 public:
  using Builder = std::function<void(GameObject& root)>;

  ObjectTemplate() = default;
  ObjectTemplate(std::string name, Builder build) : name(std::move(name)), build(std::move(build)) {}

  // A root of the scene at the template's own position and rotation.
  GameObject& Instantiate(Scene& scene) const;
  // A root of the scene at the given world placement.
  GameObject& Instantiate(Scene& scene, Vector3 worldPosition, Quaternion worldRotation) const;
  // A child of parent, with the template's position, rotation and scale as its local values.
  GameObject& Instantiate(Transform& parent) const;

  std::string name;
  std::string tag;
  Vector3 position;
  Quaternion rotation;
  Vector3 localScale = Vector3::One();
  Builder build;

 private:
  GameObject& Build(Scene& scene, Transform* parent, Vector3 localPosition, Quaternion localRotation) const;
};

}  // namespace Engine
