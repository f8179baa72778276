#pragma once

#include "framework/events/Subscription.h"
#include "lobby/PlayerSettings.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/object/Component.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Handle.h"
#include "platform/render/Camera.h"
#include "platform/ui/widgets/Image.h"
#include "play/run/PlayRun.h"
#include "play/run/RunEvt.h"

namespace Pelk::Vexlo {

// What a hit looks like where the player looks: the screen's edges flash red, the heart beside the
// health pulses, and the camera shakes a little (with full effects only; reduced and off effects
// flash softer and never shake). The "lost_health" sound is the figure's own. Runs on unscaled
// time, so the result's slow motion does not drag it out; hits after the run is finished show
// nothing. The edge image is off while clear: over the whole screen it would cost every pixel to
// draw.
class HitFeedback : public Engine::Component {
 public:
  static constexpr float flash_seconds = 0.45f;
  static constexpr float full_flash_alpha = 0.75f;
  static constexpr float soft_flash_alpha = 0.35f;
  static constexpr float pulse_seconds = 0.35f;
  static constexpr float pulse_scale = 1.45f;
  static constexpr float shake_seconds = 0.25f;
  // Largest turn of the camera at the start of a shake, in degrees.
  static constexpr float shake_degrees = 1.2f;

  // From the scene: the full-screen edge image (its colour's alpha is driven here), the heart's
  // object and the camera. Any of them may be missing.
  Engine::Handle<Engine::UI::Image> edgeFlash;
  Engine::Handle<Engine::GameObject> heart;
  Engine::Handle<Engine::Camera> camera;
  Engine::Handle<PlayRun> run;

  // The effects the player chose, read when the scene starts.
  PlayerSettings::Effects Effects() const { return effects; }
  float FlashAlpha() const;
  bool Shaking() const { return shakeLeft > 0.0f; }

 protected:
  void Start() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void OnRunEvt(const RunEvt* evt);

  PlayerSettings::Effects effects = PlayerSettings::Effects::Full;
  float flashLeft = 0.0f;
  float pulseLeft = 0.0f;
  float shakeLeft = 0.0f;
  Engine::Quaternion cameraRest;
  PelkGame::Framework::Subscription<RunEvt> runEvents;
};

}  // namespace Pelk::Vexlo
