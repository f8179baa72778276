#include "play/hud/HitFeedback.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/events/Listener.h"
#include "platform/core/runtime/Runtime.h"

namespace Pelk::Vexlo {

using PelkGame::Framework::Listener;

namespace {

// The shake's two turns, in cycles a second: far apart, so the camera wanders rather than swings.
constexpr float shake_pitch_hz = 23.0f;
constexpr float shake_yaw_hz = 31.0f;

float Left(float left, float seconds) { return seconds > 0.0f ? std::clamp(left / seconds, 0.0f, 1.0f) : 0.0f; }

}  // namespace

void HitFeedback::Start() {
  effects = PlayerSettings().GetEffects();
  if (camera) cameraRest = camera->GetTransform().Rotation();
  runEvents.Subscribe(Listener<RunEvt>::Bind<&HitFeedback::OnRunEvt>(*this));
}

void HitFeedback::OnDestroy() { runEvents.Cancel(); }

void HitFeedback::OnRunEvt(const RunEvt* evt) {
  if (!evt || evt->kind != RunEvt::Kind::Hit || (run && run->IsFinished())) return;
  flashLeft = flash_seconds;
  pulseLeft = pulse_seconds;
  if (effects == PlayerSettings::Effects::Full) shakeLeft = shake_seconds;
}

float HitFeedback::FlashAlpha() const {
  const float peak = effects == PlayerSettings::Effects::Full ? full_flash_alpha : soft_flash_alpha;
  // Eases out: bright at once, most of it gone by half the time.
  const float left = Left(flashLeft, flash_seconds);
  return peak * left * left;
}

void HitFeedback::Update() {
  const float dt = GetRuntime().Time().UnscaledDeltaTime();
  flashLeft = std::max(0.0f, flashLeft - dt);
  pulseLeft = std::max(0.0f, pulseLeft - dt);
  if (Engine::UI::Image* image = edgeFlash.Get()) {
    Engine::Color color = image->GetColor();
    if (color.a != FlashAlpha()) {
      color.a = FlashAlpha();
      image->SetColor(color);
    }
    // A clear image over the whole screen would still cost its every pixel to draw.
    if (image->IsEnabled() != (color.a > 0.0f)) image->SetEnabled(color.a > 0.0f);
  }
  if (Engine::GameObject* heartObject = heart.Get()) {
    const float left = Left(pulseLeft, pulse_seconds);
    heartObject->GetTransform().SetLocalScale(Engine::Vector3::One() * (1.0f + (pulse_scale - 1.0f) * left * left));
  }
  if (!camera || shakeLeft <= 0.0f) return;
  shakeLeft = std::max(0.0f, shakeLeft - dt);
  const float strength = shake_degrees * Left(shakeLeft, shake_seconds);
  const float t = GetRuntime().Time().UnscaledTime();
  const float turn = 2.0f * std::numbers::pi_v<float>;
  const Engine::Vector3 jitter(strength * std::sin(t * turn * shake_pitch_hz),
                               strength * std::sin(t * turn * shake_yaw_hz), 0.0f);
  camera->GetTransform().SetRotation(cameraRest * Engine::Quaternion::Euler(jitter));
}

}  // namespace Pelk::Vexlo
