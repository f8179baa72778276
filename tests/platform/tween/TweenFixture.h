#pragma once

#include <gtest/gtest.h>

#include "platform/core/math/Color.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/object/Component.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/tween/TweenEngine.h"

namespace TweenTest {

// Something with a colour, an alpha and an anchored position, as graphics and panels have.
class Tint : public Engine::Component {
 public:
  Engine::Color color = Engine::Color::White();
  float alpha = 1.0f;
  Engine::Vector2 anchored;
  int writes = 0;
};

// A runtime with its tween engine and one object; frames stepped by hand.
class TweenFixture : public ::testing::Test {
 protected:
  void Frames(int count, float seconds) {
    for (int i = 0; i < count; ++i) runtime.Step(seconds);
  }
  float X() const { return transform.LocalPosition().x; }

  Engine::Runtime runtime;
  Engine::Tween::TweenEngine tweens{runtime};
  Engine::GameObject& object = runtime.CreateObject("ball");
  Engine::Transform& transform = object.GetTransform();
};

}  // namespace TweenTest
