/*
 * Exercises the life of a singleton component through scene loads, pauses, quitting and
 * destruction. Context counts its set-ups, saves and destroys in one static record, which the
 * fixture clears before each test, while the fixture's runtime creates the components. The first
 * component becomes the instance and moves to the kept scene. Later ones are destroyed without
 * being set up, until the instance itself is destroyed and its place is free again.
 */
#include "framework/singletons/MonoSingleton.h"

#include <gtest/gtest.h>

#include "platform/core/object/GameObject.h"
#include "platform/core/object/Scene.h"
#include "platform/core/runtime/Runtime.h"

namespace PelkGame::Framework {
namespace {

// What every instance did, across instances.
struct Calls {
  int setups = 0;
  int saves = 0;
  int destroys = 0;
};

class Context : public MonoSingleton<Context> {
 public:
  // Static so that the counts of duplicates and of successive instances add up in one place and
  // can be read after a component is gone.
  static inline Calls calls;
  int state = 0;

  void SaveState() override { ++calls.saves; }

 protected:
  void GameSetup() override { ++calls.setups; }
  void GameDestroy() override { ++calls.destroys; }
};

class MonoSingletonTest : public testing::Test {
 protected:
  MonoSingletonTest() {
    // The record outlives each test's runtime, so without this reset one test would start with the
    // counts of another.
    Context::calls = {};
    runtime.RegisterScene("Home", [](Engine::Scene& scene) { scene.CreateObject("context").AddComponent<Context>(); });
    runtime.RegisterScene("Other", [](Engine::Scene& scene) { scene.CreateObject("plain"); });
  }

  Engine::Runtime runtime;
};

TEST_F(MonoSingletonTest, TheFirstComponentBecomesTheInstanceAndIsSetUpOnce) {
  EXPECT_FALSE(Context::IsActive());
  // Asking for the instance does not create one; the answer is null until a component exists.
  EXPECT_EQ(Context::Instance(), nullptr);
  runtime.LoadScene("Home");
  ASSERT_TRUE(Context::IsActive());
  EXPECT_EQ(Context::Instance()->Name(), "context");
  EXPECT_EQ(Context::calls.setups, 1);
}

TEST_F(MonoSingletonTest, LoadingItsSceneAgainDestroysTheDuplicateAndKeepsTheFirst) {
  runtime.LoadScene("Home");
  Context* first = Context::Instance();
  first->state = 7;
  runtime.Step(0.1f);
  runtime.LoadScene("Home");
  runtime.Step(0.1f);
  EXPECT_EQ(runtime.ActiveScene().Find("context"), nullptr);  // the duplicate's object is gone
  EXPECT_EQ(Context::Instance(), first);
  EXPECT_EQ(first->state, 7);
  EXPECT_EQ(Context::calls.setups, 1);
  // A duplicate goes without a call to GameDestroy, so clean-up written there runs for the real
  // instance only.
  EXPECT_EQ(Context::calls.destroys, 0);
  EXPECT_EQ(&first->GetGameObject().GetScene(), &runtime.KeptScene());
}

TEST_F(MonoSingletonTest, TheInstanceSurvivesLoadsOfOtherScenes) {
  runtime.LoadScene("Home");
  Context* first = Context::Instance();
  runtime.LoadScene("Other");
  runtime.Step(0.1f);
  EXPECT_EQ(Context::Instance(), first);
  EXPECT_EQ(runtime.FindObject("context"), &first->GetGameObject());
}

TEST_F(MonoSingletonTest, ADuplicateCreatedInAFrameIsGoneAtItsEnd) {
  runtime.LoadScene("Home");
  Engine::GameObject& extra = runtime.CreateObject("extra");
  extra.AddComponent<Context>();
  // The reference extra dangles once the object is destroyed, whereas the handle then turns false
  // and can still be tested.
  const Engine::Handle<Engine::GameObject> duplicate(extra);
  runtime.SetApplicationPaused(true);  // only the instance saves
  EXPECT_EQ(Context::calls.saves, 1);
  runtime.Step(0.1f);
  EXPECT_FALSE(duplicate);
  EXPECT_TRUE(Context::IsActive());
  EXPECT_EQ(Context::calls.destroys, 0);
}

TEST_F(MonoSingletonTest, SaveStateRunsOnPauseResumeAndQuit) {
  runtime.LoadScene("Home");
  runtime.Step(0.1f);
  runtime.SetApplicationPaused(true);
  EXPECT_EQ(Context::calls.saves, 1);
  runtime.SetApplicationPaused(false);
  // Resuming saves as well as pausing, hence 2 here, and quitting brings the third save.
  EXPECT_EQ(Context::calls.saves, 2);
  runtime.Quit();
  EXPECT_TRUE(runtime.HasQuit());
  EXPECT_EQ(Context::calls.saves, 3);
}

TEST_F(MonoSingletonTest, AfterTheInstanceIsDestroyedTheNextComponentTakesItsPlace) {
  runtime.LoadScene("Home");
  runtime.Destroy(Context::Instance()->GetGameObject());
  runtime.Step(0.1f);
  EXPECT_FALSE(Context::IsActive());
  EXPECT_EQ(Context::Instance(), nullptr);
  EXPECT_EQ(Context::calls.destroys, 1);

  runtime.LoadScene("Home");
  EXPECT_TRUE(Context::IsActive());
  // One set-up for the destroyed instance and one for its successor.
  EXPECT_EQ(Context::calls.setups, 2);
}

}  // namespace
}  // namespace PelkGame::Framework
