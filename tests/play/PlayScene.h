#pragma once

#include <memory>

#include "framework/events/Listener.h"
#include "framework/singletons/SimpleGameAudios.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/core/math/Color.h"
#include "platform/core/math/Vector3.h"
#include "platform/core/object/ObjectTemplate.h"
#include "platform/host/Host.h"
#include "play/SplitEvt.h"
#include "play/balls/CellBall.h"
#include "play/balls/CellType.h"
#include "play/figure/Player.h"

namespace PlayTest {

// A headless host with the keyed sounds set up (gravity off, so velocities read clean) and a count
// of the splits published while it lives.
class PlayScene {
 public:
  PlayScene();
  ~PlayScene();
  PlayScene(const PlayScene&) = delete;
  PlayScene& operator=(const PlayScene&) = delete;

  Engine::Runtime& Runtime() { return host.GetRuntime(); }
  Engine::HeadlessAudio& Audio() { return host.Audio().Headless(); }

  Engine::Host host;
  int splits = 0;

 private:
  PelkGame::Framework::Listener<Pelk::Vexlo::SplitEvt> countSplits;
};

// Each axis within tolerance.
void ExpectNear(Engine::Vector3 actual, Engine::Vector3 expected, float tolerance = 1e-4f);

// A hit effect: a particle system on a child of the root.
std::shared_ptr<Engine::ObjectTemplate> HitEffectTemplate();

// A split part placed at position, its halves (radius 0.05) a child each at the local offsets,
// thrown with the given force and velocities.
struct SplitPartShape {
  Engine::Vector3 position{};
  Engine::Vector3 half1{0.0f, 0.0f, 0.1f};
  Engine::Vector3 half2{0.0f, 0.0f, -0.1f};
  float explosionForce = 40.0f;
  Engine::Vector3 body1Velocity{};
  Engine::Vector3 body2Velocity{};
};
std::shared_ptr<Engine::ObjectTemplate> SplitPartTemplate(const SplitPartShape& shape);

// A ball as the scene's are: tag "CellBall", a sphere collider of radius 0.3, a mesh renderer and
// the marker sprite on a child.
std::shared_ptr<Engine::ObjectTemplate> BallTemplate(Pelk::Vexlo::CellType type,
                                                     std::shared_ptr<const Engine::ObjectTemplate> split,
                                                     std::shared_ptr<const Engine::ObjectTemplate> hitVFX);

// An instance of the template at position, marked or not, in the colour.
Pelk::Vexlo::CellBall& SpawnBall(Engine::Runtime& runtime, const Engine::ObjectTemplate& ball, Engine::Vector3 position,
                                 bool splitable, Engine::Color color);

// The scene's figure at rest (0, 1.6, 0): a trigger of radius 0.45, targets x -2 and 2, y 3.2 and
// 0.5, speeds 8, four hidden split lines on children, and the panel of hold buttons (with a back
// button) it wires to itself when it starts.
Pelk::Vexlo::Player& MakeFigure(Engine::Runtime& runtime);

}  // namespace PlayTest
