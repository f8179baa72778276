/*
 * Steps a quarter-second pulse by hand to check its peak, a restart halfway down and its end. The
 * view's tween is the state the beats share: a new beat replaces a running pulse instead of adding
 * to it.
 */
#include "play/look/BeatView.h"

#include <gtest/gtest.h>

#include "platform/core/object/GameObject.h"
#include "platform/host/Host.h"

namespace {

constexpr float tolerance = 1e-4f;

TEST(BeatView, ABeatDuringAPulseRestartsItFromScaleOneAndEveryPulseEndsAtOne) {
  Engine::Host host;
  Engine::Runtime& runtime = host.GetRuntime();
  auto& view = runtime.CreateObject("halo").AddComponent<Pelk::Vexlo::BeatView>();
  view.duration = 0.25f;
  Engine::Transform& transform = view.GetTransform();
  // A starting scale other than one shows that the pulse does not build on it.
  transform.SetLocalScale(Engine::Vector3(2, 2, 2));
  view.Beat();
  runtime.Step(0.125f);
  EXPECT_NEAR(transform.LocalScale().x, 1.3f, tolerance);
  runtime.Step(0.0625f);
  EXPECT_GT(transform.LocalScale().x, 1.0f);
  view.Beat();
  // Checked before any step: Beat itself resets the scale.
  EXPECT_EQ(transform.LocalScale(), Engine::Vector3::One());
  runtime.Step(0.125f);
  EXPECT_NEAR(transform.LocalScale().x, 1.3f, tolerance);
  runtime.Step(0.125f);
  EXPECT_EQ(transform.LocalScale(), Engine::Vector3::One());
  EXPECT_FALSE(view.tween.IsActive());
}

}  // namespace
