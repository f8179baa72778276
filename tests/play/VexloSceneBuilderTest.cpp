#include "play/VexloSceneBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "ScriptedPlugin.h"
#include "level/LevelData.h"
#include "level/LevelReader.h"
#include "lobby/GameContext.h"
#include "platform/core/input/InputEvent.h"
#include "platform/core/input/KeyCode.h"
#include "platform/core/io/DataFolders.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Scene.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/host/Host.h"
#include "play/CellBall.h"
#include "play/VexloScene.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

using namespace std::chrono_literals;
using Pelk::Vexlo::VexloScene;
using Pelk::Vexlo::VexloSceneBuilder;

constexpr auto frame = 1000000us / 60;

std::vector<Pelk::Vexlo::CellBall*> Balls(Engine::Scene& scene) {
  std::vector<Pelk::Vexlo::CellBall*> balls;
  for (std::size_t i = 0; i < scene.RootCount(); ++i) {
    Engine::GameObject& root = scene.GetRoot(i);
    if (!root.CompareTag("CellBall")) continue;
    if (auto* ball = root.GetComponent<Pelk::Vexlo::CellBall>()) balls.push_back(ball);
  }
  return balls;
}

// The scene as the app starts it with no level: the fallback level and the song given.
TEST(VexloSceneBuilder, PlaysTheFallbackLevelWithBallsAtTheSpawnersSpeedTheSongAfterItsDelayAndKeysOnTheStick) {
  VexloTest::TempDir data;
  VexloTest::ScopedEnv dataFolder(Engine::DataFolders::privateDataVariable, data.Path().string());
  LobbyTest::ScriptedPlugin plugin;
  Engine::Host host;
  Engine::Runtime& runtime = host.GetRuntime();
  runtime.Monotonic().Freeze(Engine::MonotonicClock::TimePoint(std::chrono::hours(100)));
  Pelk::Vexlo::GameContext::blackboard.Put(VexloScene::audio_file_key, std::string("demo_song.wav"));
  VexloSceneBuilder::Register(runtime);
  runtime.LoadScene(VexloScene::scene_path);
  const auto run = [&runtime](std::chrono::microseconds time) {
    for (int i = 0; i < static_cast<int>(time / frame); ++i) {
      runtime.Monotonic().Advance(frame);
      runtime.Step(std::chrono::duration<float>(frame).count());
    }
  };

  run(1000ms);
  auto* controller = runtime.FindObject(VexloSceneBuilder::controller_name)->GetComponent<VexloScene>();
  ASSERT_NE(controller, nullptr);
  Pelk::Vexlo::LevelReader reader;
  reader.Open((Engine::DataFolders::Assets() / VexloScene::fallback_level_file).string());
  Pelk::Vexlo::LevelData fallback;
  fallback.SetLevel(reader.ReadData());
  EXPECT_TRUE(controller->cellInfoTxt->GetText().ends_with("/" + std::to_string(fallback.total)));
  EXPECT_EQ(controller->healthTxt->GetText(), std::to_string(VexloSceneBuilder::initial_health));
  EXPECT_EQ(std::count(plugin.calls.begin(), plugin.calls.end(), "AudioPlayer.start()"), 0);

  const auto balls = Balls(runtime.ActiveScene());
  ASSERT_FALSE(balls.empty());
  Pelk::Vexlo::CellBall& ball = *balls.front();
  const float z = ball.GetTransform().Position().z;
  EXPECT_LT(z, VexloSceneBuilder::start_z);
  run(500ms);
  EXPECT_NEAR(ball.GetTransform().Position().z, z - VexloSceneBuilder::ball_speed * 0.5f, 0.05f);
  // 36 frames more: past the song's delay of 2 s.
  run(600ms);
  EXPECT_EQ(std::count(plugin.calls.begin(), plugin.calls.end(), "AudioPlayer.start()"), 1);
  EXPECT_EQ(std::count(plugin.calls.begin(), plugin.calls.end(), "AudioPlayer.setFile(\"demo_song.wav\")"), 1);

  // D holds the left stick right: the figure goes to its right position.
  runtime.GetInput().Push(Engine::InputEvent::Key{Engine::KeyCode::D, true});
  run(500ms);
  EXPECT_NEAR(controller->player->GetTransform().Position().x, 2.0f, 1e-3f);
  runtime.GetInput().Push(Engine::InputEvent::Key{Engine::KeyCode::D, false});
  run(100ms);
  EXPECT_NEAR(controller->player->GetTransform().Position().x, VexloSceneBuilder::figure_rest.x, 1e-3f);
  Pelk::Vexlo::GameContext::blackboard.RemoveAll();
}

}  // namespace
