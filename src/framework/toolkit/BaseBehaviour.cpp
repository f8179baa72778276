/*
 * Each accessor tests its handle before use and repeats the lookup when it is empty, so callers
 * need no setup call.
 */
#include "framework/toolkit/BaseBehaviour.h"

#include "platform/core/object/GameObject.h"

namespace PelkGame {

Engine::Transform& BaseBehaviour::cacheTf() {
  if (!_cacheTf) _cacheTf = GetTransform();
  return *_cacheTf;
}

Engine::UI::RectTransform* BaseBehaviour::cacheRtf() {
  if (!_cacheRtf) _cacheRtf = GetComponent<Engine::UI::RectTransform>();
  return _cacheRtf.Get();
}

}  // namespace PelkGame
