/*
 * Checks when scenes and object templates build their objects and when the components on them run.
 * Most tests step a runtime by hand and compare a trace of lines such as "Canvas.Awake", written
 * by Recorder components, so both the callbacks that ran and their order are asserted. The fixture
 * registers two scenes as build functions; a test loads one, steps frames, then reads the trace or
 * looks objects up by name. The template tests register no scene and mostly instantiate straight
 * into the active one.
 */
#include "platform/core/object/Scene.h"

#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/io/Log.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Handle.h"
#include "platform/core/object/ObjectTemplate.h"
#include "platform/core/runtime/Runtime.h"

namespace {

using CoreTest::Only;
using CoreTest::Recorder;
using CoreTest::Trace;
using Engine::Component;
using Engine::GameObject;
using Engine::Handle;
using Engine::ObjectTemplate;
using Engine::Quaternion;
using Engine::Runtime;
using Engine::Scene;
using Engine::Vector3;

constexpr float frame = 1.0f / 60.0f;
constexpr const char* lobby = "Vexlo/Scenes/Lobby";
constexpr const char* play = "Vexlo/Scenes/Vexlo";

// Reads a field that its scene sets after adding it, the way scene files fill fields.
class Configured : public Component {
 public:
  int health = 0;
  // Starts at -1, which no scene here assigns, so an Awake that never ran can be told from one
  // that saw the default 0.
  int healthSeenAtAwake = -1;
  Handle<GameObject> partner;
  bool partnerSeenAtAwake = false;

 protected:
  // Copies what is visible at the moment of waking. Had the component woken inside AddComponent,
  // it would have recorded 0 and false, because the scene fills the fields afterwards.
  void Awake() override {
    healthSeenAtAwake = health;
    partnerSeenAtAwake = static_cast<bool>(partner);
  }
};

class SceneTest : public testing::Test {
 protected:
  SceneTest() {
    runtime.Time().SetFixedDeltaTime(1.0f);  // keeps physics steps out of the traces
    // The build functions run at each load, not here; they capture the fixture so that the
    // components they add write to its trace.
    runtime.RegisterScene(lobby, [this](Scene& scene) {
      scene.CreateObject("Canvas").AddComponent<Recorder>(trace);
      scene.CreateObject("lobby").AddComponent<Recorder>(trace);
    });
    runtime.RegisterScene(play,
                          [this](Scene& scene) { scene.CreateObject("controller").AddComponent<Recorder>(trace); });
  }

  // Must stand before the runtime: members are destroyed in reverse order, so the trace is still
  // there while the runtime takes its objects down.
  Trace trace;
  Runtime runtime;
};

TEST_F(SceneTest, ABuiltSceneWakesAfterItsBuildAndStartsBeforeItsFirstFrame) {
  runtime.RegisterScene("configured", [](Scene& scene) {
    GameObject& a = scene.CreateObject("a");
    Configured& configured = a.AddComponent<Configured>();
    configured.health = 3;
    // The partner is made after the component that points to it and is still seen at waking,
    // because waking waits for the whole build.
    configured.partner = scene.CreateObject("b");
  });
  // Outside a frame the load is complete when the call returns, so the object can be looked up on
  // the next line.
  runtime.LoadScene("configured");
  auto* configured = runtime.FindObject("a")->GetComponent<Configured>();
  EXPECT_EQ(configured->healthSeenAtAwake, 3);
  EXPECT_TRUE(configured->partnerSeenAtAwake);

  runtime.LoadScene(lobby);
  // A load only wakes the components; Start waits for the next step.
  EXPECT_EQ(trace, (Trace{"Canvas.Awake", "lobby.Awake"}));
  runtime.Step(frame);
  EXPECT_EQ(Only(trace, "Start"), (Trace{"Canvas.Start", "lobby.Start"}));
  EXPECT_EQ(runtime.ActiveScene().Path(), lobby);
}

TEST_F(SceneTest, LoadingReplacesTheSceneAtTheEndOfTheFrame) {
  runtime.LoadScene(lobby);
  Recorder& lobbyComponent = *runtime.FindObject("lobby")->GetComponent<Recorder>();
  lobbyComponent.onUpdate = [](Recorder& self) {
    // The count already includes the update in progress, so the first step leaves it at 1 and the
    // second one asks for the load from inside a running frame.
    if (self.updates == 2) self.GetRuntime().LoadScene(play);
  };
  runtime.Step(frame);
  trace.clear();
  runtime.Step(frame);
  // Both old objects still get their LateUpdate after the request. The old scene is then destroyed
  // before the new one wakes, and controller has to wait for the following frame to start.
  EXPECT_EQ(trace, (Trace{"Canvas.Update", "lobby.Update", "Canvas.LateUpdate", "lobby.LateUpdate", "Canvas.OnDestroy",
                          "lobby.OnDestroy", "controller.Awake"}));
  EXPECT_EQ(runtime.FindObject("Canvas"), nullptr);
  trace.clear();
  runtime.Step(frame);
  EXPECT_EQ(trace, (Trace{"controller.Start", "controller.Update", "controller.LateUpdate"}));
}

TEST_F(SceneTest, ObjectsKeptAcrossLoadsSurviveAndKeepRunning) {
  runtime.LoadScene(lobby);
  GameObject& context = runtime.CreateObject("GameContext");
  GameObject& child = context.CreateChild("audio");
  Recorder& keeper = child.AddComponent<Recorder>(trace);
  runtime.KeepAcrossSceneLoads(child);  // the whole tree goes, from its root
  runtime.Step(frame);
  // Two loads between frames both run, the later one does not cancel the earlier. That is why
  // controller is destroyed below although no frame was ever stepped with it.
  runtime.LoadScene(play);
  runtime.LoadScene(lobby);
  runtime.Step(frame);
  // No line comes from audio, which was kept, and Canvas and lobby appear once because their
  // second copies are still alive.
  EXPECT_EQ(Only(trace, "OnDestroy"), (Trace{"Canvas.OnDestroy", "lobby.OnDestroy", "controller.OnDestroy"}));
  // One update for each of the two steps, so the loads in between neither paused nor restarted the
  // component.
  EXPECT_EQ(keeper.updates, 2);
  EXPECT_EQ(runtime.FindObject("GameContext"), &context);
  EXPECT_EQ(&context.GetScene(), &runtime.KeptScene());
}

TEST_F(SceneTest, AnUnknownPathIsLoggedAndTheSceneStays) {
  runtime.LoadScene(lobby);
  // Made after the lobby load, so the exact comparison below covers just the failed load and the
  // step.
  Engine::LogCapture log;
  runtime.LoadScene("Vexlo/Scenes/Nowhere");
  runtime.Step(frame);
  EXPECT_EQ(log.Lines(),
            std::vector<std::string>{"Scene \"Vexlo/Scenes/Nowhere\" is not registered; the current scene stays"});
  EXPECT_EQ(runtime.ActiveScene().Path(), lobby);
  EXPECT_NE(runtime.FindObject("Canvas"), nullptr);
}

TEST_F(SceneTest, FindSeesOnlyActiveObjects) {
  runtime.LoadScene(lobby);
  GameObject* canvas = runtime.FindObject("Canvas");
  ASSERT_NE(canvas, nullptr);
  GameObject& toast = canvas->CreateChild("toast");
  EXPECT_EQ(runtime.ActiveScene().Find("toast"), &toast);
  canvas->SetActive(false);
  EXPECT_EQ(runtime.FindObject("Canvas"), nullptr);
  // toast was not switched off itself; an inactive parent is enough to hide it from the lookup.
  EXPECT_EQ(runtime.FindObject("toast"), nullptr);
}

// Keeps the first of its kind; a later one removes its own object while waking.
class OnlyOne : public Component {
 public:
  // Static, so it outlives the runtime of a single test; the test that uses it resets it at its
  // end.
  static inline Handle<OnlyOne> instance;
  int setups = 0;

 protected:
  void Awake() override {
    if (!instance) {
      instance = *this;
      // Without this the first object would go with its scene at the second load, and the later
      // one would have no living first to give way to.
      GetRuntime().KeepAcrossSceneLoads(GetGameObject());
      ++setups;
    } else {
      GetRuntime().Destroy(GetGameObject());
    }
  }
};

TEST_F(SceneTest, ADuplicateThatDestroysItselfWhileWakingIsGoneInThatFrameAndNeverStarts) {
  runtime.RegisterScene("with singleton", [this](Scene& scene) {
    GameObject& holder = scene.CreateObject("holder");
    holder.AddComponent<OnlyOne>();
    // Added after OnlyOne, so its Awake line below shows that the rest of the object still wakes
    // after the object has asked for its own destruction.
    holder.AddComponent<Recorder>(trace);
  });
  runtime.LoadScene("with singleton");
  runtime.Step(frame);
  trace.clear();
  runtime.LoadScene("with singleton");
  // The duplicate is gone by the time the load returns, before a further frame is stepped.
  EXPECT_EQ(trace, (Trace{"holder.Awake", "holder.OnDestroy"}));
  runtime.Step(frame);
  // The first holder started before the trace was cleared, so a Start here could come only from
  // the duplicate.
  EXPECT_EQ(Only(trace, "Start"), Trace{});
  EXPECT_EQ(OnlyOne::instance->setups, 1);
  // The first holder now lives among the kept objects and the duplicate is destroyed, which leaves
  // the loaded scene empty.
  EXPECT_EQ(runtime.ActiveScene().RootCount(), 0u);
  OnlyOne::instance.Reset();
}

// A ball with a marker somewhere below it, found when it wakes.
class Marker : public Component {};
class Ball : public Component {
 public:
  Marker* marker = nullptr;

 protected:
  // Finds the marker only if the children exist by now, so it would stay null if templates woke
  // each component as it was added.
  void Awake() override { marker = GetComponentInChildren<Marker>(); }
};

ObjectTemplate BallTemplate() {
  ObjectTemplate ball("ball", [](GameObject& root) {
    // Ball comes before the objects it will search for; that works because waking waits until this
    // function has finished.
    root.AddComponent<Ball>();
    root.CreateChild("body").CreateChild("marker").AddComponent<Marker>();
  });
  ball.tag = "CellBall";
  ball.position = {1, 2, 3};
  ball.rotation = Quaternion::Euler(0, 90, 0);
  ball.localScale = {2, 2, 2};
  return ball;
}

TEST(ObjectTemplate, EachInstantiationBuildsAFreshTreeThatFindsItsOwnParts) {
  Runtime runtime;
  const ObjectTemplate ball = BallTemplate();
  GameObject& first = ball.Instantiate(runtime.ActiveScene());
  GameObject& second = ball.Instantiate(runtime.ActiveScene());
  Ball* a = first.GetComponent<Ball>();
  Ball* b = second.GetComponent<Ball>();
  ASSERT_NE(a->marker, nullptr);
  EXPECT_NE(a->marker, b->marker);
  // The marker sits two levels down, under body, and must be the one in this tree rather than in
  // the second.
  EXPECT_EQ(&a->marker->GetGameObject(), &first.GetChild(0).GetChild(0));
  EXPECT_TRUE(first.CompareTag("CellBall"));
  EXPECT_EQ(first.Name(), "ball");
}

TEST(ObjectTemplate, InstantiatePlacesAtItsOwnOrAGivenPlacement) {
  Runtime runtime;
  const ObjectTemplate ball = BallTemplate();
  const Engine::Transform& own = ball.Instantiate(runtime.ActiveScene()).GetTransform();
  EXPECT_EQ(own.Position(), Vector3(1, 2, 3));
  EXPECT_EQ(own.LocalScale(), Vector3(2, 2, 2));
  const Engine::Transform& placed =
      ball.Instantiate(runtime.ActiveScene(), {0, 0, 50}, Quaternion::Identity()).GetTransform();
  // The given position and rotation replace the template's (1, 2, 3) and its 90 degree turn.
  EXPECT_EQ(placed.Position(), Vector3(0, 0, 50));
  EXPECT_EQ(placed.Rotation(), Quaternion::Identity());
}

TEST(ObjectTemplate, InstantiatedAsAChildItKeepsTheTemplatesLocalPlacement) {
  Runtime runtime;
  GameObject& creator = runtime.CreateObject("creator");
  creator.GetTransform().SetPosition({10, 0, 0});
  const ObjectTemplate ball = BallTemplate();
  GameObject& hint = ball.Instantiate(creator.GetTransform());
  EXPECT_EQ(hint.GetTransform().Parent(), &creator.GetTransform());
  EXPECT_EQ(hint.GetTransform().LocalPosition(), Vector3(1, 2, 3));
  // The creator is neither turned nor scaled, so the positions simply add up: 10 + 1 = 11 along x.
  EXPECT_EQ(hint.GetTransform().Position(), Vector3(11, 2, 3));
}

TEST(ObjectTemplate, AComponentWokenByATemplateCanBuildMore) {
  Trace trace;
  Runtime runtime;
  const ObjectTemplate leaf("leaf", [&](GameObject& root) { root.AddComponent<Recorder>(trace); });
  const ObjectTemplate tree("tree", [&](GameObject& root) {
    Recorder& grower = root.AddComponent<Recorder>(trace);
    // Runs while tree is waking, so the inner Instantiate begins before the outer one has
    // returned. The trace then shows that both objects have woken when the outer call is done.
    grower.onAwake = [&](Recorder& self) { leaf.Instantiate(self.GetTransform()); };
  });
  tree.Instantiate(runtime.ActiveScene());
  EXPECT_EQ(trace, (Trace{"tree.Awake", "leaf.Awake"}));
}

}  // namespace
