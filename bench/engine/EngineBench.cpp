// Frames of a scene of 2,000 objects: 1,000 moving each frame, 500 routines on timed and
// one-frame waits, 200 repeating invocations. ChurnFrame also makes 50 objects from a template
// and destroys 50 per frame. Heap allocations during the timed frames are counted by replacing
// the global operator new.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <deque>
#include <new>

#include "TimedFrames.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Handle.h"
#include "platform/core/object/ObjectTemplate.h"
#include "platform/core/object/Scene.h"
#include "platform/core/runtime/Runtime.h"

namespace {

using Engine::Component;
using Engine::GameObject;
using Engine::Routine;
using Engine::Runtime;
using Engine::Vector3;
using VexloBench::frame_time;

constexpr int movers = 1000;
constexpr int routine_hosts = 500;
constexpr int invokers = 200;
// The rest of the 2,000: 300 objects with no component added, which show what an idle object costs
// a frame.
constexpr int plain_objects = 2000 - movers - routine_hosts - invokers;
constexpr int churn_per_frame = 50;

class Mover : public Component {
 protected:
  void Update() override {
    Engine::Transform& t = GetTransform();
    // Scaled by the frame's time, so the speed is 3 units a second toward negative z, and each
    // mover writes its transform every frame.
    t.SetPosition(t.Position() + Vector3(0.0f, 0.0f, -3.0f) * GetRuntime().Time().DeltaTime());
  }
};

const Engine::WaitForSeconds shortWait(0.1f);

// Never ends by itself. The counter is a reference into the component that starts the routine, so
// that component must outlive it.
Routine TimedLoop(int& resumptions) {
  for (;;) {
    co_yield shortWait;
    ++resumptions;
  }
}

Routine FrameLoop(int& resumptions) {
  for (;;) {
    co_yield Engine::WaitFrame{};
    ++resumptions;
  }
}

class RoutineHost : public Component {
 public:
  explicit RoutineHost(bool timed) : timed(timed) {}
  int resumptions = 0;

 protected:
  // Both loops have the same type and differ only in their wait, so one component covers the timed
  // and the one-frame case.
  void Start() override { StartRoutine(timed ? TimedLoop(resumptions) : FrameLoop(resumptions)); }

 private:
  bool timed;
};

class Invoker : public Component {
 public:
  explicit Invoker(float delay) : delay(delay) {
    // InvokeRepeating finds the callback by this name, so the text here and the one in Start must
    // stay the same.
    Expose("StartBackgroundColorAnimation", [this] { ++calls; });
  }
  int calls = 0;

 protected:
  void Start() override { InvokeRepeating("StartBackgroundColorAnimation", delay, 0.25f); }

 private:
  float delay;
};

void BuildScene(Runtime& runtime) {
  Engine::Scene& scene = runtime.ActiveScene();
  for (int i = 0; i < movers; ++i) scene.CreateObject("mover").AddComponent<Mover>();
  // Even indexes get the timed wait: 250 routines wait 0.1 s at a time and 250 resume each frame.
  for (int i = 0; i < routine_hosts; ++i) scene.CreateObject("routine").AddComponent<RoutineHost>(i % 2 == 0);
  for (int i = 0; i < invokers; ++i) {
    // The first delays run from 0 to 0.24 s, just short of the 0.25 s period. That spreads the 200
    // invokers over 25 moments, 8 on each, instead of all firing in the same frame.
    scene.CreateObject("invoker").AddComponent<Invoker>(static_cast<float>(i % 25) * 0.01f);
  }
  for (int i = 0; i < plain_objects; ++i) scene.CreateObject("plain");
  // Warm up: starts, first invocations, buffers grown to their working size.
  for (int i = 0; i < 120; ++i) runtime.Step(frame_time);
}

void SteadyFrame(benchmark::State& state) {
  Runtime runtime;
  BuildScene(runtime);
  VexloBench::TimeFrames(state, [&] { runtime.Step(frame_time); });
}

// The deque starts with one frame's worth of balls. Each frame destroys the oldest 50 and adds 50,
// so its size stays the same and each ball is replaced in the frame after it was made.
void ChurnFrame(benchmark::State& state) {
  Runtime runtime;
  BuildScene(runtime);
  const Engine::ObjectTemplate ball("ball", [](GameObject& root) {
    root.AddComponent<Mover>();
    root.CreateChild("marker");
  });
  std::deque<Engine::Handle<GameObject>> churned;
  for (int i = 0; i < churn_per_frame; ++i) churned.emplace_back(ball.Instantiate(runtime.ActiveScene()));
  VexloBench::TimeFrames(state, [&] {
    for (int i = 0; i < churn_per_frame; ++i) {
      // The handle is followed before it is dropped from the deque; in the other order there would
      // be nothing left to name the object to destroy.
      runtime.Destroy(*churned.front());
      churned.pop_front();
      churned.emplace_back(ball.Instantiate(runtime.ActiveScene(), {0, 0, 50}, Engine::Quaternion::Identity()));
    }
    runtime.Step(frame_time);
  });
}

BENCHMARK(SteadyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(ChurnFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
