#pragma once

#include "platform/core/object/Component.h"
#include "platform/core/runtime/FrameFigureSource.h"
#include "platform/core/runtime/FrameFigures.h"

namespace Engine {

// Keeps the text label on its object showing the figures of the frames' source over the last
// stretch of frames: our own CPU time per frame (the runtime's step and building the scene's draw
// lists), draw calls of the last frame and frames per second. The source must outlive the object.
class FrameReadout : public Component {
 public:
  // Seconds of real time between updates, so the figures can be read.
  static constexpr float refresh_seconds = 0.5f;

  explicit FrameReadout(const FrameFigureSource& source) : source(source) {}

 protected:
  void Update() override;

 private:
  const FrameFigureSource& source;
  FrameFigures last;
  float sinceRefresh = 0.0f;
};

}  // namespace Engine
