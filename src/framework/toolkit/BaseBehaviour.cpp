#include "framework/toolkit/BaseBehaviour.h"

namespace PelkGame {

Engine::Transform& BaseBehaviour::cacheTf() {
  if (!_cacheTf) _cacheTf = GetTransform();
  return *_cacheTf;
}

}  // namespace PelkGame
