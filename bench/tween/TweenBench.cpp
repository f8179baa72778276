// Frames with 1,000 live tweens of every kind the game uses: moves, scales, full-angle
// rotations, colours and alphas through accessors, beat pulses as two-part sequences, sweeps
// there and back, shakes. RecycledFrame also ends and makes 50 tweens per frame, as beats and
// balls come and go. Heap allocations during the timed frames are counted by replacing the
// global operator new.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

#include "TimedFrames.h"
#include "platform/core/math/Color.h"
#include "platform/core/object/Component.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/tween/TweenEngine.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Runtime;
using Engine::Transform;
using Engine::Vector3;
using Engine::Tween::Ease;
using Engine::Tween::RotateMode;
using Engine::Tween::TweenEngine;
using Engine::Tween::TweenHandle;
using VexloBench::frame_time;

constexpr int live_tweens = 1000;
// Tween kinds taking turns over the objects.
constexpr int kinds = 8;
constexpr int recycled_per_frame = 50;

class Tint : public Engine::Component {
 public:
  Color color = Color::White();
  float alpha = 1.0f;
};

void MakeTween(TweenEngine& tweens, GameObject& object, int kind) {
  Transform& t = object.GetTransform();
  Tint& tint = *object.GetComponent<Tint>();
  switch (kind) {
    case 0: tweens.Move(t, {0, 0, -20}, 2.0f).SetLoops(-1); break;
    case 1: tweens.LocalMove(t, {3, 1, 0}, 1.5f).SetEase(Ease::InOutSine).SetLoops(-1); break;
    case 2: tweens.Scale(t, 1.5f, 1.0f).SetEase(Ease::Linear).SetLoops(-1); break;
    case 3: tweens.LocalRotate(t, {0, 720, 0}, 3.0f, RotateMode::FullAngle).SetLoops(-1); break;
    case 4:
      tweens
          .To<Color>(
              tint, [&tint] { return tint.color; }, [&tint](Color c) { tint.color = c; }, Color::Clear(), 2.0f)
          .SetLoops(-1);
      break;
    case 5:
      tweens
          .To<float>(
              tint, [&tint] { return tint.alpha; }, [&tint](float a) { tint.alpha = a; }, 0.0f, 0.2f)
          .SetLoops(-1);
      break;
    case 6:
      tweens.NewSequence(object).Append(tweens.Scale(t, 1.3f, 0.25f)).Append(tweens.Scale(t, 1.0f, 0.25f)).SetLoops(-1);
      break;
    default: tweens.ShakePosition(t, 0.3f, 1.0f).SetLoops(-1); break;
  }
}

struct Scene {
  Runtime runtime;
  TweenEngine tweens{runtime};
  std::vector<GameObject*> objects;

  Scene() {
    for (int i = 0; i < live_tweens; ++i) {
      GameObject& object = runtime.CreateObject("animated");
      object.AddComponent<Tint>();
      objects.push_back(&object);
      MakeTween(tweens, object, i % kinds);
    }
    // Warm up: every tween started, buffers grown to their working size.
    for (int i = 0; i < 120; ++i) runtime.Step(frame_time);
  }
};

void SteadyFrame(benchmark::State& state) {
  Scene scene;
  VexloBench::TimeFrames(state, [&] { scene.runtime.Step(frame_time); });
  state.counters["tweens"] = static_cast<double>(scene.tweens.ActiveCount());
}

void RecycledFrame(benchmark::State& state) {
  Scene scene;
  // A ring of the pulses alive: each frame ends the oldest and starts as many new ones.
  std::vector<TweenHandle> pulses(recycled_per_frame);
  std::size_t made = 0;
  const auto renewPulses = [&] {
    for (int j = 0; j < recycled_per_frame; ++j, ++made) {
      TweenHandle& slot = pulses[made % pulses.size()];
      slot.Kill();
      Transform& t = scene.objects[made % scene.objects.size()]->GetTransform();
      slot = scene.tweens.NewSequence(t.GetGameObject())
                 .Append(scene.tweens.Scale(t, 1.3f, 0.25f))
                 .Append(scene.tweens.Scale(t, 1.0f, 0.25f));
    }
  };
  for (int i = 0; i < 120; ++i) {
    renewPulses();
    scene.runtime.Step(frame_time);
  }
  VexloBench::TimeFrames(state, [&] {
    renewPulses();
    scene.runtime.Step(frame_time);
  });
}

BENCHMARK(SteadyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(RecycledFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
