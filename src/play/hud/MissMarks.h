#pragma once

#include "framework/events/Subscription.h"
#include "framework/toolkit/Creater.h"
#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"
#include "platform/render/Camera.h"
#include "play/run/PlayRun.h"
#include "play/run/RunEvt.h"

namespace Pelk::Vexlo {

// A grey "Miss" where a marked ball went past the figure uncut: one mark per miss, made by the
// creator (whose rectangle covers the canvas) and placed where the ball passed. Misses after the
// run is finished show nothing.
class MissMarks : public Engine::Component {
 public:
  // From the scene.
  Engine::Handle<PelkGame::Creater> creator;
  Engine::Handle<Engine::Camera> camera;
  Engine::Handle<PlayRun> run;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnRunEvt(const RunEvt* evt);

  PelkGame::Framework::Subscription<RunEvt> runEvents;
};

}  // namespace Pelk::Vexlo
