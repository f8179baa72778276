#pragma once

#include "platform/core/math/Color.h"
#include "platform/core/math/Vector3.h"
#include "platform/core/object/Component.h"
#include "platform/host/Host.h"
#include "platform/physics/TriggerListener.h"
#include "platform/ui/layout/Rect.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
class Image;
}  // namespace UI
}  // namespace Engine

namespace HostTest {

// Counts the colliders that enter its object's trigger.
class Gate : public Engine::Component, public Engine::TriggerListener {
 public:
  int entries = 0;
  void OnTriggerEnter(Engine::Collider& other) override {
    static_cast<void>(other);
    ++entries;
  }
};

// A small game scene built through a host, the same headless and in the window: a camera behind
// a trigger gate, a ball tweened from far away into the gate, and a button that turns its colour
// when clicked. Colours are far apart in hue so a screenshot tells them apart. The button counts
// its clicks here, so this object must live while frames are stepped.
class HostScene {
 public:
  static constexpr Engine::Vector3 camera_position{0.0f, 1.5f, -5.0f};
  static constexpr Engine::Vector3 gate_position{0.0f, 1.5f, 0.0f};
  static constexpr Engine::Vector3 ball_start{0.0f, 1.5f, 40.0f};
  static constexpr float ball_radius = 0.5f;
  static constexpr float flight_seconds = 0.5f;
  static constexpr Engine::Color sky{0.05f, 0.05f, 0.15f};
  static constexpr Engine::Color ball_color{0.95f, 0.2f, 0.2f};
  static constexpr Engine::Color button_color{0.2f, 0.9f, 0.3f};
  static constexpr Engine::Color clicked_color{0.2f, 0.4f, 0.95f};
  // Canvas units of a 1280 × 720 reference, from the bottom left.
  static constexpr Engine::UI::Rect button_rect{1000, 40, 240, 120};

  explicit HostScene(Engine::Host& host);

  Engine::GameObject& Ball() const { return *ball; }
  const Gate& GetGate() const { return *gate; }
  int Clicks() const { return clicks; }

 private:
  Engine::GameObject* ball = nullptr;
  Gate* gate = nullptr;
  int clicks = 0;
};

}  // namespace HostTest
