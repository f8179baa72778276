#pragma once

#include "platform/core/runtime/FrameFigures.h"

namespace Engine {

// Whatever runs the frames and measures them (the desktop runner), for scenes that show the
// figures without knowing the backend.
class FrameFigureSource {
 public:
  virtual FrameFigures MeasuredFigures() const = 0;

 protected:
  ~FrameFigureSource() = default;
};

}  // namespace Engine
