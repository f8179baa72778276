/*
 * Turns a template into a live tree: the Instantiate overloads choose scene, parent and placement,
 * and Build creates the root, fills in its values and then runs the builder on it.
 */
#include "platform/core/object/ObjectTemplate.h"

#include <exception>

#include "platform/core/io/Log.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Scene.h"
#include "platform/core/runtime/Runtime.h"

namespace Engine {

GameObject& ObjectTemplate::Instantiate(Scene& scene) const { return Build(scene, nullptr, position, rotation); }

GameObject& ObjectTemplate::Instantiate(Scene& scene, Vector3 worldPosition, Quaternion worldRotation) const {
  return Build(scene, nullptr, worldPosition, worldRotation);
}

GameObject& ObjectTemplate::Instantiate(Transform& parent) const {
  return Build(parent.GetGameObject().GetScene(), &parent, position, rotation);
}

GameObject& ObjectTemplate::Build(Scene& scene, Transform* parent, Vector3 localPosition,
                                  Quaternion localRotation) const {
  // Holds back Awake until this function returns, or until an enclosing build ends, so no
  // component wakes in a half-built tree.
  Runtime::BuildScope scope(scene.GetRuntime());
  GameObject& root = parent ? parent->GetGameObject().CreateChild(name) : scene.CreateObject(name);
  root.SetTag(tag);
  Transform& placement = root.GetTransform();
  placement.SetLocalPosition(localPosition);
  placement.SetLocalRotation(localRotation);
  placement.SetLocalScale(localScale);
  if (build) {
    try {
      build(root);
    } catch (const std::exception& failure) {
      // The root and whatever the builder had added stay in the scene and are still returned.
      Log::Error("Building \"" + name + "\" from its template failed: " + failure.what());
    }
  }
  return root;
}

}  // namespace Engine
