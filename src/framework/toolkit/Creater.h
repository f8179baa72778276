#pragma once

#include <memory>

#include "framework/toolkit/BaseBehaviour.h"
#include "platform/core/object/ObjectTemplate.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace PelkGame {

// Makes copies of an object template.
class Creater : public BaseBehaviour {
 public:
  // Set in the scene.
  std::shared_ptr<const Engine::ObjectTemplate> template_propotype;

  // A copy under this component's own object.
  Engine::GameObject& Create();
  // A copy under parent, keeping the template's position, rotation and scale as local values.
  // Throws std::logic_error when no template is set.
  Engine::GameObject& Create(Engine::Transform& parent);
};

}  // namespace PelkGame
