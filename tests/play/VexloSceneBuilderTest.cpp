/*
 * Runs the scene that VexloSceneBuilder makes and checks it from outside: ball speed, the start of
 * the song, key input, score hints, and the backdrop for the lobby. Each test points the private
 * data folder at a temporary directory, creates a scripted plugin and a host, registers and loads
 * the scene, and steps it by hand before looking up objects by name. GameContext::blackboard is
 * static and shared by all tests, so each one empties it when done.
 */
#include "lobby/PlayHandOver.h"
#include "play/VexloSceneBuilder.h"

#include <gtest/gtest.h>
#include <filesystem>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "ScriptedPlugin.h"
#include "level/LevelData.h"
#include "level/LevelReader.h"
#include "lobby/GameContext.h"
#include "lobby/GameData.h"
#include "lobby/PlayerSettings.h"
#include "platform/core/input/InputEvent.h"
#include "platform/core/input/KeyCode.h"
#include "platform/core/io/DataFolders.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Scene.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/host/Host.h"
#include "platform/render/Camera.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Text.h"
#include "play/SplitEvt.h"
#include "play/VexloScene.h"
#include "play/balls/CellBall.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

using namespace std::chrono_literals;
using Pelk::Vexlo::VexloScene;
using Pelk::Vexlo::VexloSceneBuilder;

// Integer division gives 16666 us, slightly less than a 60th of a second.
constexpr auto frame = 1000000us / 60;

// Looks at root objects only, so a ball parented under another object is not found. A root with
// the tag but without a CellBall component is skipped.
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
  // The folder and the variable that names it come before the host, so they are in place when it
  // is created and are undone only after it is destroyed.
  VexloTest::TempDir data;
  VexloTest::ScopedEnv dataFolder(Engine::DataFolders::privateDataVariable, data.Path().string());
  LobbyTest::ScriptedPlugin plugin;
  Engine::Host host;
  Engine::Runtime& runtime = host.GetRuntime();
  // Once frozen, the monotonic clock moves only through the Advance calls in run, which keeps it
  // in step with the game time however long the test really takes.
  runtime.Monotonic().Freeze(Engine::MonotonicClock::TimePoint(std::chrono::hours(100)));
  Pelk::Vexlo::GameContext::blackboard.Put(Pelk::Vexlo::PlayHandOver::key_audio_file, std::string("demo_song.wav"));
  VexloSceneBuilder::Register(runtime);
  runtime.LoadScene(Pelk::Vexlo::PlayHandOver::play_scene);
  const auto run = [&runtime](std::chrono::microseconds time) {
    // The frame count is rounded down: 1000 ms gives 60 frames, 500 ms gives 30 and 100 ms gives
    // 6.
    for (int i = 0; i < static_cast<int>(time / frame); ++i) {
      runtime.Monotonic().Advance(frame);
      runtime.Step(std::chrono::duration<float>(frame).count());
    }
  };

  run(1000ms);
  auto* controller = runtime.FindObject(VexloSceneBuilder::controller_name)->GetComponent<VexloScene>();
  ASSERT_NE(controller, nullptr);
  // The level is read a second time here, so the expected total comes from the file itself and the
  // test still holds when that level is edited.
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
  // Balls travel towards smaller z, so a ball below start_z has already moved.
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
  // Letting go of the key is enough to bring the figure back: within 6 frames it stands at its
  // rest position again.
  runtime.GetInput().Push(Engine::InputEvent::Key{Engine::KeyCode::D, false});
  run(100ms);
  EXPECT_NEAR(controller->player->GetTransform().Position().x, VexloSceneBuilder::figure_rest.x, 1e-3f);
  Pelk::Vexlo::GameContext::blackboard.RemoveAll();
}

// On a screen of 1280 x 1024 the canvas is 1280 x 1024 units (it matches the reference's width).
TEST(VexloSceneBuilder, AScoreHintRisesAndFadesFromWhereTheSplitBallShowsOnTheCanvas) {
  VexloTest::TempDir data;
  VexloTest::ScopedEnv dataFolder(Engine::DataFolders::privateDataVariable, data.Path().string());
  LobbyTest::ScriptedPlugin plugin;
  Engine::Host host;
  Engine::Runtime& runtime = host.GetRuntime();
  host.UserInterface().SetScreenSize({1280.0f, 1024.0f});
  VexloSceneBuilder::Register(runtime);
  runtime.LoadScene(Pelk::Vexlo::PlayHandOver::play_scene);
  const float dt = std::chrono::duration<float>(frame).count();
  runtime.Step(dt);
  runtime.Step(dt);
  Engine::GameObject* hints = runtime.FindObject("ScoreHints");
  ASSERT_NE(hints, nullptr);
  const Engine::Camera& camera = *runtime.FindObject("Camera")->GetComponent<Engine::Camera>();
  const Engine::Transform& view = camera.GetTransform();
  // Along the view at a depth of 8, and up to the top edge of the 60 degree view.
  const float edge = std::tan(std::numbers::pi_v<float> / 6.0f);
  // up and across run from -1 to 1 over the visible area, and 1.25 is the aspect ratio 1280 /
  // 1024. For -0.5 and -0.5 the canvas point is 640 - 320 = 320 across and 512 - 256 = 256 up.
  const auto seen = [&](float up, float across) {
    return view.Position() + (view.Forward() + view.Up() * (up * edge) + view.Right() * (across * edge * 1.25f)) * 8.0f;
  };
  struct Case {
    const char* name;
    Engine::Vector3 world;
    Engine::Vector2 expected;
  };
  const Case cases[] = {{"centre of view", seen(0.0f, 0.0f), {640.0f, 512.0f}},
                        {"top edge", seen(1.0f, 0.0f), {640.0f, 1024.0f}},
                        {"half way to the bottom left", seen(-0.5f, -0.5f), {320.0f, 256.0f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The hint must exist as soon as Dispatch returns, as no frame is run before the checks. The
    // newest hint is the last child.
    Pelk::Vexlo::SplitEvt::Dispatch(c.world);
    ASSERT_GT(hints->ChildCount(), 0u);
    const auto* rect = hints->GetChild(hints->ChildCount() - 1).GetComponent<Engine::UI::RectTransform>();
    ASSERT_NE(rect, nullptr);
    // Anchored to the canvas's bottom left corner, the hint's anchored position can be read
    // directly as canvas units from there.
    EXPECT_EQ(rect->AnchorMin(), Engine::Vector2(0.0f, 0.0f));
    EXPECT_NEAR(rect->AnchoredPosition().x, c.expected.x, 0.05f);
    EXPECT_NEAR(rect->AnchoredPosition().y, c.expected.y, 0.05f);
  }
  // A split with no place shows its hint where the template puts it, above the middle.
  Pelk::Vexlo::SplitEvt::Dispatch();
  Engine::GameObject& unplaced = hints->GetChild(hints->ChildCount() - 1);
  EXPECT_EQ(unplaced.GetComponent<Engine::UI::RectTransform>()->AnchorMin(), Engine::Vector2(0.5f, 0.5f));

  // The label rises inside its hint and fades; once the hint's time is up, every hint is gone.
  Engine::GameObject& label = unplaced.GetChild(0);
  const auto* text = label.GetComponent<Engine::UI::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetText(), "+10");
  const float startAlpha = text->GetColor().a;
  // 24 frames are about 0.4 s, part of the way through the hint's life, so the label must have
  // risen and faded without being finished.
  for (int i = 0; i < 24; ++i) runtime.Step(dt);
  const float risen = label.GetComponent<Engine::UI::RectTransform>()->AnchoredPosition().y;
  EXPECT_GT(risen, 20.0f);
  EXPECT_LT(risen, 70.0f);
  EXPECT_LT(text->GetColor().a, startAlpha - 0.1f);
  // After 54 frames, about 0.9 s, the hints have been removed. unplaced, label and text refer to
  // objects that went with them and must not be used from here on.
  for (int i = 0; i < 30; ++i) runtime.Step(dt);
  EXPECT_EQ(hints->ChildCount(), 0u);
  Pelk::Vexlo::GameContext::blackboard.RemoveAll();
}

// What the lobby shows behind its menu: the play's sky, road and rings with a camera of their own,
// and no play; the effects off leave the spark rings out, there and in play.
TEST(VexloSceneBuilder, TheBackdropIsThePlaysSkyRoadAndRingsAndTheEffectsOffLeaveTheSparksOut) {
  const VexloTest::TempDir data;
  const VexloTest::ScopedEnv dataFolder(Engine::DataFolders::privateDataVariable, data.Path().string());
  Pelk::Vexlo::GameData& settings = Pelk::Vexlo::GameData::Instance();
  // The settings are one instance for the whole process and may have been restored already, so
  // they are set up as empty only when they have not.
  if (!settings.IsRestored()) settings.SetupAsEmpty();
  LobbyTest::ScriptedPlugin plugin;
  for (const auto effects : {Pelk::Vexlo::PlayerSettings::Effects::Full, Pelk::Vexlo::PlayerSettings::Effects::Off}) {
    SCOPED_TRACE(std::string(Pelk::Vexlo::PlayerSettings::Name(effects)));
    // The effects have to be chosen before the scene is loaded, since the loading decides whether
    // the spark rings are created.
    Pelk::Vexlo::PlayerSettings().SetEffects(effects);
    for (const bool backdrop : {true, false}) {
      // A new host for each of the four combinations, so no objects carry over from the scene
      // before.
      Engine::Host host;
      Engine::Runtime& runtime = host.GetRuntime();
      runtime.RegisterScene("Backdrop", [](Engine::Scene& scene) { VexloSceneBuilder::AddBackdrop(scene); });
      VexloSceneBuilder::Register(runtime);
      runtime.LoadScene(backdrop ? std::string_view("Backdrop") : Pelk::Vexlo::PlayHandOver::play_scene);
      runtime.Step(0.1f);
      const Engine::Scene& scene = runtime.ActiveScene();
      int rings = 0;
      for (std::size_t i = 0; i < scene.RootCount(); ++i) rings += scene.GetRoot(i).Name() == "BackgroundRing";
      EXPECT_EQ(rings, 3);
      EXPECT_NE(scene.Find("Road"), nullptr);
      ASSERT_NE(scene.Find("Camera"), nullptr);
      EXPECT_NE(scene.Find("Camera")->GetComponent<Engine::Camera>()->Background(), nullptr) << "the sky";
      // The controller belongs to the play alone: it must be missing exactly when the backdrop was
      // loaded.
      EXPECT_EQ(scene.Find(VexloSceneBuilder::controller_name) == nullptr, backdrop);
      const bool sparks = scene.Find("BurstRing") != nullptr;
      EXPECT_EQ(sparks, effects != Pelk::Vexlo::PlayerSettings::Effects::Off);
      Pelk::Vexlo::GameContext::blackboard.RemoveAll();
    }
  }
  // The setting would otherwise stay off for later tests in the same process. Removing the
  // settings file is no error when there is none.
  Pelk::Vexlo::PlayerSettings().SetEffects(Pelk::Vexlo::PlayerSettings::Effects::Full);
  std::filesystem::remove(settings.path);
}

}  // namespace
