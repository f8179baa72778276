#include "platform/core/runtime/FrameSystem.h"

#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"

namespace {

using CoreTest::Recorder;
using CoreTest::Trace;

class TracingSystem : public Engine::FrameSystem {
 public:
  explicit TracingSystem(Trace& trace) : trace(trace) {}
  void AfterFixedStep(float stepTime) override { trace.push_back("system.AfterFixedStep " + std::to_string(stepTime)); }
  void AfterRoutines(float deltaTime, float unscaled) override {
    trace.push_back("system.AfterRoutines " + std::to_string(deltaTime) + " " + std::to_string(unscaled));
  }
  void OnObjectDoomed(Engine::GameObject& object) override { trace.push_back("system.Doomed " + object.Name()); }

 private:
  Trace& trace;
};

TEST(FrameSystem, RunsBesideThePhasesItFollows) {
  Trace trace;
  Engine::Runtime runtime;
  TracingSystem system(trace);
  runtime.AddSystem(system);
  EXPECT_EQ(runtime.FindSystem<TracingSystem>(), &system);
  runtime.Time().SetFixedDeltaTime(0.01f);
  runtime.Time().SetTimeScale(0.5f);
  Engine::GameObject& object = runtime.CreateObject("a");
  object.AddComponent<Recorder>(trace);
  trace.clear();
  runtime.Step(0.04f);  // 0.02 s of game time: two steps
  EXPECT_EQ(trace, (Trace{"a.Start", "a.FixedUpdate", "system.AfterFixedStep 0.010000", "a.FixedUpdate",
                          "system.AfterFixedStep 0.010000", "a.Update", "system.AfterRoutines 0.020000 0.040000",
                          "a.LateUpdate"}));
  trace.clear();
  runtime.Destroy(object);
  EXPECT_EQ(trace, Trace{"system.Doomed a"});  // at the call, not at the end of the frame
  EXPECT_TRUE(Engine::Runtime::IsBeingDestroyed(object));
  runtime.RemoveSystem(system);
  runtime.Step(0.04f);
  EXPECT_EQ(runtime.FindSystem<TracingSystem>(), nullptr);
  EXPECT_EQ(trace.back(), "a.OnDestroy");
}

}  // namespace
