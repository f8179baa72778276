/*
 * Builds a small scene in the host's runtime: a camera, a trigger gate, a ball on a tween and a
 * button under a canvas. Everything is set up in the constructor, and after it things happen only
 * as the runtime steps frames. The scene keeps plain pointers to the gate and the ball, which the
 * runtime made, while the button's listener points back at the scene.
 */
#include "HostScene.h"

#include <memory>

#include "platform/core/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/layout/Canvas.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"

namespace HostTest {

using Engine::GameObject;

HostScene::HostScene(Engine::Host& host) {
  Engine::Runtime& runtime = host.GetRuntime();
  auto& camera = runtime.CreateObject("Camera").AddComponent<Engine::Camera>();
  camera.GetTransform().SetPosition(camera_position);
  // Both ends of the gradient get the same colour, so the background is one flat sky.
  auto background = std::make_shared<Engine::Material>(Engine::ShaderKind::GradientBackground);
  background->SetColor("ColorA", sky);
  background->SetColor("ColorB", sky);
  camera.SetBackground(background);

  GameObject& gateObject = runtime.CreateObject("Gate");
  gateObject.GetTransform().SetPosition(gate_position);
  auto& trigger = gateObject.AddComponent<Engine::BoxCollider>();
  trigger.SetSize(Engine::Vector3::One() * 2.0f);
  trigger.SetIsTrigger(true);
  gate = &gateObject.AddComponent<Gate>();

  ball = &runtime.CreateObject("Ball");
  ball->GetTransform().SetPosition(ball_start);
  // The scale is the ball's diameter: 2 × 0.5 gives 1.
  ball->GetTransform().SetLocalScale(Engine::Vector3::One() * (2.0f * ball_radius));
  ball->AddComponent<Engine::SphereCollider>();
  auto& look = ball->AddComponent<Engine::MeshRenderer>(Engine::MeshShape::Sphere);
  look.SetSharedMaterial(std::make_shared<Engine::Material>(Engine::ShaderKind::Unlit));
  look.SetPropertyColor("_Color", ball_color);
  // The ball covers 40 units in half a second, 80 units a second on average.
  host.Tweens().Move(ball->GetTransform(), gate_position, flight_seconds);

  GameObject& canvas = runtime.CreateObject("Canvas");
  canvas.AddComponent<Engine::UI::Canvas>();
  GameObject& buttonObject = canvas.CreateChild("Button");
  auto& rect = buttonObject.AddComponent<Engine::UI::RectTransform>();
  // With anchors and pivot all at the bottom left corner, the anchored position is the button's
  // own lower left corner and the size delta its whole size: it spans 1000 to 1240 across and 40
  // to 160 up.
  rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rect.SetPivot({0.0f, 0.0f});
  rect.SetAnchoredPosition(button_rect.Min());
  rect.SetSizeDelta(button_rect.Size());
  auto& image = buttonObject.AddComponent<Engine::UI::Image>();
  image.SetColor(button_color);
  auto& button = buttonObject.AddComponent<Engine::UI::Button>();
  // The captured reference names the image component itself, not this constructor's local, so it
  // holds after the constructor returns for as long as the component lives.
  button.onClick.AddListener([this, &image] {
    ++clicks;
    image.SetColor(clicked_color);
  });
}

}  // namespace HostTest
