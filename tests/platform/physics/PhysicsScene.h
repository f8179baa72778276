/*
 * Builds small physics scenes for tests: a runtime, a physics world tied to it, and objects placed
 * with one collider and, on request, a rigid body. Tests advance the scene with the runtime's
 * Step, during which a FrameAction runs its callable, and query the world directly.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace PhysicsTest {

// None adds no RigidBody at all; the other two add one and differ in its kinematic flag.
enum class Body { None, Kinematic, Dynamic };

// Runs a callable in its object's Update: code that moves colliders or casts mid-frame.
class FrameAction : public Engine::Component {
 public:
  // What the callable captures by reference must outlive the last Step that runs it.
  explicit FrameAction(std::function<void()> action) : action(std::move(action)) {}

 protected:
  void Update() override { action(); }

 private:
  std::function<void()> action;
};

// A runtime with a physics world and helpers that place colliders.
class PhysicsScene {
 public:
  // Must stay above world, which is built from it and, as the later member, destroyed first.
  Engine::Runtime runtime;
  Engine::PhysicsWorld world{runtime};

  Engine::GameObject& Ball(std::string name, Engine::Vector3 position, float radius = 0.5f, Body body = Body::None) {
    Engine::GameObject& object = runtime.CreateObject(std::move(name));
    object.GetTransform().SetPosition(position);
    object.AddComponent<Engine::SphereCollider>().SetRadius(radius);
    AddBody(object, body);
    return object;
  }

  Engine::GameObject& Box(std::string name, Engine::Vector3 position, Engine::Vector3 size, Body body = Body::None) {
    Engine::GameObject& object = runtime.CreateObject(std::move(name));
    object.GetTransform().SetPosition(position);
    object.AddComponent<Engine::BoxCollider>().SetSize(size);
    AddBody(object, body);
    return object;
  }

 private:
  static void AddBody(Engine::GameObject& object, Body body) {
    if (body == Body::None) return;
    auto& rigid = object.AddComponent<Engine::RigidBody>();
    rigid.SetIsKinematic(body == Body::Kinematic);
    // Off by default, so a body moves only as its test says; tests of falling switch it on.
    rigid.SetUseGravity(false);
  }
};

}  // namespace PhysicsTest
