#pragma once

#include "platform/core/object/Component.h"
#include "platform/sdl/DesktopLoop.h"

namespace Engine::Sdl {

// Keeps the text label on its object showing the loop's figures over the last stretch of frames:
// our own CPU time per frame (the runtime's step and building the scene's draw lists), draw
// calls of the last frame and frames per second. The loop must outlive the object.
class FrameReadout : public Component {
 public:
  // Seconds of real time between updates, so the figures can be read.
  static constexpr float refresh_seconds = 0.5f;

  explicit FrameReadout(const DesktopLoop& loop) : loop(loop) {}

 protected:
  void Update() override;

 private:
  const DesktopLoop& loop;
  DesktopLoop::Figures last;
  float sinceRefresh = 0.0f;
};

}  // namespace Engine::Sdl
