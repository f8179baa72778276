#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "minigame/GameManager.h"
#include "minigame/GameUI.h"
#include "minigame/OmbrinScene.h"
#include "minigame/RoundPanel.h"
#include "minigame/StairsCell.h"
#include "minigame/Target.h"
#include "minigame/TargetManager.h"
#include "platform/core/io/Log.h"
#include "platform/core/math/Random.h"
#include "platform/core/object/GameObject.h"
#include "platform/host/Host.h"

namespace OmbrinTest {

// The stair road's scene on a headless host, stepped at 60 frames a second. The sweeps log a
// line every frame, so the console is off while a test runs.
class RoadFixture : public ::testing::Test {
 protected:
  static constexpr float frame = 1.0f / 60.0f;

  RoadFixture() {
    Engine::Log::SetConsoleEnabled(false);
    Pelk::Ombrin::OmbrinScene::Register(runtime);
  }
  ~RoadFixture() override { Engine::Log::SetConsoleEnabled(true); }

  // Loads the scene with the generator seeded and steps the frame in which it starts.
  void Load(int seed) {
    Engine::Random::InitState(seed);
    runtime.LoadScene(Pelk::Ombrin::OmbrinScene::path);
    runtime.Step(frame);
  }
  void Frames(int count, float seconds = frame) {
    for (int i = 0; i < count; ++i) runtime.Step(seconds);
  }
  // Steps until the condition holds (checked before each frame); false after limit frames.
  bool StepUntil(const std::function<bool()>& condition, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (condition()) return true;
      runtime.Step(frame);
    }
    return condition();
  }

  Pelk::Ombrin::GameManager& Manager() const {
    return *runtime.FindObject(Pelk::Ombrin::OmbrinScene::manager_name)->GetComponent<Pelk::Ombrin::GameManager>();
  }
  Pelk::Ombrin::RoundPanel& Round() const {
    return *runtime.FindObject(Pelk::Ombrin::OmbrinScene::round_name)->GetComponent<Pelk::Ombrin::RoundPanel>();
  }
  Pelk::Ombrin::TargetManager& Targets() const { return *Manager().targetManager; }
  Pelk::Ombrin::StairsCell& Latest() const { return *Manager().lastAttachedCell; }
  Engine::Vector3 RoadEnd() const { return Manager().cellList.back()->GetTransform().Position(); }

  Engine::Host host;
  Engine::Runtime& runtime = host.GetRuntime();
};

}  // namespace OmbrinTest
