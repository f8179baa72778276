#pragma once

#include "platform/audio/AudioSystem.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderWorld.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/UISystem.h"

namespace Engine {

// A runtime with every frame system a game scene needs: physics, what is drawn, the user
// interface, tweens and sound. Tests, benchmarks, bots and the desktop all start from one, so a scene
// stepped headless runs exactly as it does in the window. The runtime calls the systems in their
// declared stages (see FrameStage), whatever the order they are made in here.
//
// The host is the app's edge: it saves the shared preference store when the app pauses (it may be
// killed in the background) and when it quits.
class Host {
 public:
  Host();
  // The scenes' objects go first, while every system still stands for their OnDestroy calls; then
  // the systems in the reverse of their making; the runtime last.
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  Runtime& GetRuntime() { return runtime; }
  PhysicsWorld& Physics() { return physics; }
  RenderWorld& Render() { return render; }
  UI::UISystem& UserInterface() { return ui; }
  Tween::TweenEngine& Tweens() { return tweens; }
  // Headless until a device backend is chosen (the desktop runner hands it the mixer).
  AudioSystem& Audio() { return audio; }

 private:
  Runtime runtime;
  PhysicsWorld physics{runtime};
  RenderWorld render{runtime};
  UI::UISystem ui{runtime};
  Tween::TweenEngine tweens{runtime};
  AudioSystem audio{runtime};
};

}  // namespace Engine
