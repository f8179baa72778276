/*
 * Builds in code the small world the play tests act in: a host with its sounds, ball templates,
 * and a figure with its button panel. A template keeps a function that fills in a new root, so a
 * test can make several balls from one template. Templates nest: the split part and the hit effect
 * are made first, BallTemplate hands them to the ball's component, and SpawnBall makes an instance
 * and sets what differs from ball to ball. The figure has no template, but the runtime must step
 * once after MakeFigure before its buttons work.
 */
#include "PlayScene.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "framework/events/EventCentre.h"
#include "lobby/AppObjects.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/object/GameObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/widgets/Button.h"
#include "play/balls/CellBallSplitPart.h"
#include "play/controls/DownUpBtn.h"
#include "play/controls/VexloGameUI.h"

namespace PlayTest {

using Engine::GameObject;
using Engine::ObjectTemplate;
using Engine::Vector3;
using PelkGame::Framework::EventCentre;

// The listener captures this and counts into splits, so the scene must stay at one address, which
// the deleted copy operations ensure.
PlayScene::PlayScene() : countSplits([this](const Pelk::Vexlo::SplitEvt*) { ++splits; }) {
  host.Physics().SetGravity(Vector3::Zero());
  Engine::Runtime::BuildScope build(Runtime());
  auto& audios = Runtime().CreateObject("audios").AddComponent<PelkGame::Framework::SimpleGameAudios>();
  for (std::string_view key : Pelk::Vexlo::AppObjects::sound_keys) {
    audios.audioItems.push_back(
        {std::string(key), std::make_shared<const Engine::AudioClip>("sounds/" + std::string(key) + ".wav")});
  }
  EventCentre::Instance().AddListener(countSplits);
}

// The event centre is not the scene's own: a listener left in it would count into a destroyed
// object at the next SplitEvt. The body runs before the members go, so countSplits is still whole
// here.
PlayScene::~PlayScene() { EventCentre::Instance().RemoveListener(countSplits); }

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

std::shared_ptr<ObjectTemplate> HitEffectTemplate() {
  return std::make_shared<ObjectTemplate>(
      "hit", [](GameObject& root) { root.CreateChild("sparks").AddComponent<Engine::ParticleSystem>(); });
}

std::shared_ptr<ObjectTemplate> SplitPartTemplate(const SplitPartShape& shape) {
  // The shape is captured by value, as callers pass temporaries such as SplitPartTemplate({}) that
  // are gone when the function runs.
  auto part = std::make_shared<ObjectTemplate>("split", [shape](GameObject& root) {
    for (Vector3 offset : {shape.half1, shape.half2}) {
      GameObject& half = root.CreateChild("half");
      // Local to the root: with the default shape the halves sit at z 0.1 and -0.1.
      half.GetTransform().SetLocalPosition(offset);
      half.AddComponent<Engine::SphereCollider>().SetRadius(0.05f);
      half.AddComponent<Engine::RigidBody>();
      half.AddComponent<Engine::MeshRenderer>(Engine::MeshShape::HalfSphere);
    }
    auto& split = root.AddComponent<Pelk::Vexlo::CellBallSplitPart>();
    split.explosionForce = shape.explosionForce;
    split.body1Velocity = shape.body1Velocity;
    split.body2Velocity = shape.body2Velocity;
  });
  part->position = shape.position;
  return part;
}

std::shared_ptr<ObjectTemplate> BallTemplate(Pelk::Vexlo::CellType type, std::shared_ptr<const ObjectTemplate> split,
                                             std::shared_ptr<const ObjectTemplate> hitVFX) {
  // Captures by value, so the ball template shares ownership of the split and hit templates and
  // keeps them alive after this function returns.
  auto ball = std::make_shared<ObjectTemplate>("ball", [=](GameObject& root) {
    root.AddComponent<Engine::SphereCollider>().SetRadius(0.3f);
    root.AddComponent<Engine::MeshRenderer>(Engine::MeshShape::Sphere);
    root.CreateChild("marker").AddComponent<Engine::SpriteRenderer>();
    auto& cell = root.AddComponent<Pelk::Vexlo::CellBall>();
    cell.type = type;
    cell.template_split = split;
    cell.template_hitVFX = hitVFX;
  });
  ball->tag = "CellBall";
  return ball;
}

// The template must put a CellBall on its root, as BallTemplate does. Colour and mark are set on
// the instance, so one template serves for obstacles and marked balls alike.
Pelk::Vexlo::CellBall& SpawnBall(Engine::Runtime& runtime, const ObjectTemplate& ball, Vector3 position, bool splitable,
                                 Engine::Color color) {
  GameObject& object = ball.Instantiate(runtime.ActiveScene(), position, Engine::Quaternion::Identity());
  auto& cell = *object.GetComponent<Pelk::Vexlo::CellBall>();
  cell.SetSplitable(splitable);
  cell.SetColor(color);
  return cell;
}

// The figure belongs to the runtime; the reference holds until its object is destroyed. A second
// call adds another panel and figure beside the first.
Pelk::Vexlo::Player& MakeFigure(Engine::Runtime& runtime) {
  GameObject& panelObject = runtime.CreateObject("panel");
  auto& panel = panelObject.AddComponent<Pelk::Vexlo::VexloGameUI>();
  const auto button = [&](const char* name) -> Pelk::Vexlo::DownUpBtn& {
    return panelObject.CreateChild(name).AddComponent<Pelk::Vexlo::DownUpBtn>();
  };
  panel.leftBtn = button("left");
  panel.topBtn = button("top");
  panel.rightBtn = button("right");
  panel.bottomBtn = button("bottom");
  panel.backBtn = panelObject.CreateChild("back").AddComponent<Engine::UI::Button>();
  panel.leftSplitBtn = button("split left");
  panel.topSplitBtn = button("split top");
  panel.rightSplitBtn = button("split right");
  panel.bottomSplitBtn = button("split bottom");

  GameObject& figure = runtime.CreateObject("figure");
  figure.GetTransform().SetPosition(Vector3(0.0f, 1.6f, 0.0f));
  auto& trigger = figure.AddComponent<Engine::SphereCollider>();
  trigger.SetRadius(0.45f);
  trigger.SetIsTrigger(true);
  auto& player = figure.AddComponent<Pelk::Vexlo::Player>();
  player.gameUI = panel;
  player.leftPosition = Vector3(-2.0f, 0.0f, 0.0f);
  player.topPosition = Vector3(0.0f, 3.2f, 0.0f);
  player.bottomPosition = Vector3(0.0f, 0.5f, 0.0f);
  player.rightPosition = Vector3(2.0f, 0.0f, 0.0f);
  // In the order left, top, right, bottom, which the split lines and the figure's moves share.
  player.speeds = {8.0f, 8.0f, 8.0f, 8.0f};
  for (auto& line : player.splitLines) {
    GameObject& object = figure.CreateChild("split line");
    // Disabled from the start, so a line stays hidden until its button or key is pressed.
    object.AddComponent<Engine::LineRenderer>().SetEnabled(false);
    line = object.AddComponent<Pelk::Vexlo::SplitLine>();
  }
  return player;
}

}  // namespace PlayTest
