/*
 * Owns the root objects and searches their trees by name, skipping inactive branches.
 */
#include "platform/core/object/Scene.h"

#include <utility>

#include "platform/core/object/GameObject.h"

namespace Engine {
namespace {

GameObject* FindActive(GameObject& object, std::string_view name) {
  // Returning here prunes the whole subtree. As the search starts at the roots, checking
  // activeSelf on the way down equals a full hierarchy check without climbing the ancestors for
  // every object.
  if (!object.IsActiveSelf()) return nullptr;
  if (object.Name() == name) return &object;
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    if (GameObject* found = FindActive(object.GetChild(i), name)) return found;
  }
  return nullptr;
}

}  // namespace

Scene::Scene(Runtime& runtime, std::string path) : runtime(runtime), path(std::move(path)) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name) {
  roots.push_back(std::make_unique<GameObject>(runtime, *this, std::move(name)));
  return *roots.back();
}

GameObject* Scene::Find(std::string_view name) const {
  for (const auto& root : roots) {
    if (GameObject* found = FindActive(*root, name)) return found;
  }
  return nullptr;
}

}  // namespace Engine
