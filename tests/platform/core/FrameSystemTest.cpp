/*
 * Checks when a runtime calls the frame systems added to it, both in relation to the components'
 * own phases and among one another. Systems and components append lines to one shared Trace, so a
 * comparison with the expected list checks the order and the number of calls at once. The tests
 * own the systems and hand them over by reference, and remove them from the runtime before they
 * are destroyed.
 */
#include "platform/core/runtime/FrameSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Recorder.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"

namespace {

using CoreTest::Recorder;
using CoreTest::Trace;

class TracingSystem : public Engine::FrameSystem {
 public:
  explicit TracingSystem(Trace& trace) : trace(trace) {}
  Engine::FrameStage Stage() const override { return Engine::FrameStage::Tweens; }
  // Times are compared as text, with the six decimals that to_string writes.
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
  // Drops whatever was recorded while the object was set up, so the list below holds this one step
  // only.
  trace.clear();
  runtime.Step(0.04f);  // 0.02 s of game time: two steps
  // The time scale halves 0.04 to 0.02, which the fixed step of 0.01 divides into two steps.
  // AfterRoutines gets both times, the scaled 0.02 and the unscaled 0.04.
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
  // The object itself is destroyed in the step after the call, and the removed system adds no line
  // behind it.
  EXPECT_EQ(trace.back(), "a.OnDestroy");
}

// Notes its name in every phase it takes part in.
class StagedSystem : public Engine::FrameSystem {
 public:
  StagedSystem(Trace& trace, std::string name, Engine::FrameStage stage)
      : trace(trace), name(std::move(name)), stage(stage) {}
  Engine::FrameStage Stage() const override { return stage; }
  void AfterFixedStep(float) override { trace.push_back("fixed " + name); }
  void AfterRoutines(float, float) override { trace.push_back("frame " + name); }
  void OnObjectDoomed(Engine::GameObject&) override { trace.push_back("doomed " + name); }

 private:
  Trace& trace;
  std::string name;
  Engine::FrameStage stage;
};

TEST(FrameSystem, SystemsAreCalledByStageWhateverTheOrderTheyWereAddedIn) {
  using Engine::FrameStage;
  // Two of one stage keep the order they were added in.
  const std::vector<std::pair<std::string, FrameStage>> declared = {
      {"physics", FrameStage::Physics},  {"ui", FrameStage::UserInterface}, {"tweens", FrameStage::Tweens},
      {"particles", FrameStage::Render}, {"lines", FrameStage::Render},     {"audio", FrameStage::Audio}};
  // Indices into declared. Each order keeps 3 before 4, so particles come before lines as the
  // expected names demand; an order with 4 first would need another expected list.
  const std::vector<std::vector<std::size_t>> addingOrders = {
      {0, 1, 2, 3, 4, 5}, {5, 3, 4, 2, 1, 0}, {2, 5, 0, 3, 1, 4}};
  for (const auto& order : addingOrders) {
    SCOPED_TRACE("added as " + std::to_string(order[0]) + std::to_string(order[1]) + std::to_string(order[2]) +
                 std::to_string(order[3]) + std::to_string(order[4]) + std::to_string(order[5]));
    Trace trace;
    Engine::Runtime runtime;
    std::vector<std::unique_ptr<StagedSystem>> systems;
    for (std::size_t index : order) {
      systems.push_back(std::make_unique<StagedSystem>(trace, declared[index].first, declared[index].second));
      runtime.AddSystem(*systems.back());
    }
    // With several systems of one type, the first by stage is found, even in the second order,
    // where audio was added first.
    EXPECT_EQ(runtime.FindSystem<StagedSystem>()->Stage(), FrameStage::Physics);
    runtime.Time().SetFixedDeltaTime(0.02f);
    // The step is as long as the fixed step, so each phase runs once and each name appears once in
    // it.
    runtime.Step(0.02f);
    // The object has no components, so only the systems write to the trace, and their doomed lines
    // come at once without another step.
    runtime.Destroy(runtime.CreateObject("a"));
    const std::vector<std::string> names = {"physics", "ui", "tweens", "particles", "lines", "audio"};
    Trace expected;
    for (const char* phase : {"fixed ", "frame ", "doomed "}) {
      for (const std::string& name : names) expected.push_back(phase + name);
    }
    EXPECT_EQ(trace, expected);
    for (const auto& system : systems) runtime.RemoveSystem(*system);
  }
}

}  // namespace
