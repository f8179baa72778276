#include "PlayScene.h"

#include <string>

#include "framework/events/EventCentre.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/object/GameObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "play/CellBallSplitPart.h"

namespace PlayTest {

using Engine::GameObject;
using Engine::ObjectTemplate;
using Engine::Vector3;
using PelkGame::Framework::EventCentre;

PlayScene::PlayScene() : countSplits([this](const Pelk::Vexlo::SplitEvt*) { ++splits; }) {
  host.Physics().SetGravity(Vector3::Zero());
  Engine::Runtime::BuildScope build(Runtime());
  auto& audios = Runtime().CreateObject("audios").AddComponent<PelkGame::Framework::SimpleGameAudios>();
  for (const char* key : {"hit_2", "lost_health"}) {
    audios.audioItems.push_back(
        {key, std::make_shared<const Engine::AudioClip>(std::string("sounds/") + key + ".wav")});
  }
  EventCentre::Instance().AddListener(countSplits);
}

PlayScene::~PlayScene() { EventCentre::Instance().RemoveListener(countSplits); }

std::shared_ptr<ObjectTemplate> HitEffectTemplate() {
  return std::make_shared<ObjectTemplate>(
      "hit", [](GameObject& root) { root.CreateChild("sparks").AddComponent<Engine::ParticleSystem>(); });
}

std::shared_ptr<ObjectTemplate> SplitPartTemplate(const SplitPartShape& shape) {
  auto part = std::make_shared<ObjectTemplate>("split", [shape](GameObject& root) {
    for (Vector3 offset : {shape.half1, shape.half2}) {
      GameObject& half = root.CreateChild("half");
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

Pelk::Vexlo::CellBall& SpawnBall(Engine::Runtime& runtime, const ObjectTemplate& ball, Vector3 position, bool splitable,
                                 Engine::Color color) {
  GameObject& object = ball.Instantiate(runtime.ActiveScene(), position, Engine::Quaternion::Identity());
  auto& cell = *object.GetComponent<Pelk::Vexlo::CellBall>();
  cell.SetSplitable(splitable);
  cell.SetColor(color);
  return cell;
}

}  // namespace PlayTest
