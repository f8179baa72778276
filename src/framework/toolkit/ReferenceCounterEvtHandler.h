#pragma once

#include <string>

namespace PelkGame {

// Told by a SimpleRefrenceCounter when a name's count drops to zero.
class ReferenceCounterEvtHandler {
 public:
  virtual ~ReferenceCounterEvtHandler() = default;
  virtual void OnRefrenceZero(const std::string& name) = 0;
};

}  // namespace PelkGame
