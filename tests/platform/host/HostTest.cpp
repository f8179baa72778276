/*
 * Checks a host's systems together by building objects, pushing input and stepping frames by hand,
 * with no window. Input pushed before a step is handled in that step, so each test decides exactly
 * which frame sees a press or a release. The later tests look at the ends of things: objects torn
 * down before the systems they use, and preferences written to disk when the application pauses or
 * quits.
 */
#include "platform/host/Host.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "HostScene.h"
#include "platform/core/input/InputEvent.h"
#include "platform/core/io/DataFolders.h"
#include "platform/core/io/PreferenceStore.h"
#include "platform/core/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/ui/layout/Canvas.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

using Engine::Host;
using Engine::Vector3;
using HostTest::HostScene;

constexpr float frame_time = 1.0f / 60.0f;

TEST(Host, ASceneWithAColliderATweenAndAButtonDoesItsJobHeadless) {
  Host host;
  HostScene scene(host);
  Engine::Runtime& runtime = host.GetRuntime();

  // The gate stands in the camera's view, before the ball.
  Engine::RaycastHit hit;
  // No frame has been stepped yet, so the ray must find colliders just as the constructor left
  // them. It also shows that a trigger counts as a hit.
  ASSERT_TRUE(host.Physics().Raycast(HostScene::camera_position, Vector3::Forward(), hit, 100.0f));
  EXPECT_EQ(&hit.collider->GetGameObject(), &scene.GetGate().GetGameObject());

  // 40 frames of 1/60 s make about 0.67 s, past the flight of 0.5 s, which ends around frame 30.
  // The ball then rests in the gate for the remaining frames, so one entry also means that staying
  // inside is not counted again.
  for (int frame = 0; frame < 40; ++frame) runtime.Step(frame_time);
  const Vector3 arrived = scene.Ball().GetTransform().Position();
  EXPECT_NEAR(arrived.z, HostScene::gate_position.z, 1e-4f);
  EXPECT_EQ(scene.GetGate().entries, 1);

  // The button's centre: (1000, 40) plus half of (240, 120) is (1120, 100). It is pushed as the
  // pointer's position without any scaling from canvas units.
  const Engine::Vector2 middle = HostScene::button_rect.Min() + HostScene::button_rect.Size() * 0.5f;
  Engine::Input& input = runtime.GetInput();
  input.Push(Engine::InputEvent::PointerMove{middle});
  // Press and release go into separate frames, and the click is read after the release.
  input.Push(Engine::InputEvent::PointerButton{0, true});
  runtime.Step(frame_time);
  input.Push(Engine::InputEvent::PointerButton{0, false});
  runtime.Step(frame_time);
  EXPECT_EQ(scene.Clicks(), 1);
}

// The tween engine is made before the UI here. If passes ran in order of creation, the tween pass
// would be over when the click arrived, and a tween started by the click would still stand at 0
// when its frame ended.
TEST(Host, SystemsMadeInReverseStillRouteTheClickBeforeTheTweenPass) {
  Engine::Runtime runtime;
  Engine::Tween::TweenEngine tweens(runtime);
  Engine::UI::UISystem ui(runtime);
  Engine::RenderWorld render(runtime);
  Engine::PhysicsWorld physics(runtime);
  Engine::GameObject& canvas = runtime.CreateObject("Canvas");
  canvas.AddComponent<Engine::UI::Canvas>();
  Engine::GameObject& object = canvas.CreateChild("Button");
  // Only the size is set, so the rect keeps its default anchors and must lie under a pointer in
  // the middle of the screen.
  object.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({100.0f, 100.0f});
  object.AddComponent<Engine::UI::Image>();
  float faded = 0.0f;
  object.AddComponent<Engine::UI::Button>().onClick.AddListener(
      [&] { tweens.Float(object, 0.0f, 1.0f, 1.0f, [&](float value) { faded = value; }); });

  Engine::Input& input = runtime.GetInput();
  input.Push(Engine::InputEvent::PointerMove{ui.ScreenSize() * 0.5f});
  input.Push(Engine::InputEvent::PointerButton{0, true});
  runtime.Step(frame_time);
  // The press alone must start nothing. Otherwise the check after the release would prove nothing
  // about the click.
  ASSERT_EQ(faded, 0.0f);
  input.Push(Engine::InputEvent::PointerButton{0, false});
  runtime.Step(frame_time);
  // The tween started by the click moved in the click's own frame.
  EXPECT_GT(faded, 0.0f);
}

// Records the order in which the host's objects are torn down against its systems.
class TeardownProbe : public Engine::Component {
 public:
  explicit TeardownProbe(std::vector<std::string>& seen) : seen(seen) {}

 protected:
  // Asks for the systems at the moment of destruction, as a component that cleans up after itself
  // in a system would. One missing system is enough for the second text.
  void OnDestroy() override {
    Engine::Runtime& runtime = GetRuntime();
    const bool all = runtime.FindSystem<Engine::PhysicsWorld>() && runtime.FindSystem<Engine::RenderWorld>() &&
                     runtime.FindSystem<Engine::UI::UISystem>() && runtime.FindSystem<Engine::Tween::TweenEngine>();
    seen.push_back(all ? "destroyed with every system" : "destroyed after a system went");
  }

 private:
  // Belongs to the test and must outlive the host, since it is written to while the host is being
  // destroyed.
  std::vector<std::string>& seen;
};

TEST(Host, ObjectsAreDestroyedWhileEverySystemStillStands) {
  std::vector<std::string> seen;
  {
    // The inner scope ends the host while the list lives on. One probe sits on an ordinary object,
    // the other on one kept across scene loads, and both must go before the systems do.
    Host host;
    host.GetRuntime().CreateObject("probe").AddComponent<TeardownProbe>(seen);
    host.GetRuntime().KeepAcrossSceneLoads(host.GetRuntime().CreateObject("kept"));
    host.GetRuntime().FindObject("kept")->AddComponent<TeardownProbe>(seen);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"destroyed with every system", "destroyed with every system"}));
}

TEST(Host, TheSharedPreferencesAreSavedWhenTheAppPausesAndWhenItQuits) {
  // The shared store is made on first use, in the private data folder this test points at.
  VexloTest::TempDir dir;
  // Must be set before the first call of Shared() in the process, because the store takes its
  // folder then. The assertion on the parent path stops the test if the store was already made
  // elsewhere, before anything is written there.
  const VexloTest::ScopedEnv privateData(Engine::DataFolders::privateDataVariable, dir.Path().string());
  Engine::PreferenceStore& shared = Engine::PreferenceStore::Shared();
  ASSERT_EQ(shared.File().parent_path(), dir.Path());
  Host host;
  Engine::Runtime& runtime = host.GetRuntime();
  shared.SetInt("launches", 3);
  runtime.SetApplicationPaused(true);
  // A second store opened on the same file shows what is on disk, not what the shared store holds
  // in memory. The file has 3 after the pause, still 3 after 4 is set and the application resumes,
  // and 4 after quitting.
  EXPECT_EQ(Engine::PreferenceStore(shared.File()).GetInt("launches"), 3);
  shared.SetInt("launches", 4);
  runtime.SetApplicationPaused(false);  // coming back saves nothing
  EXPECT_EQ(Engine::PreferenceStore(shared.File()).GetInt("launches"), 3);
  runtime.Quit();
  EXPECT_EQ(Engine::PreferenceStore(shared.File()).GetInt("launches"), 4);
}

}  // namespace
