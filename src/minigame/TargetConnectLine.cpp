/*
 * Looks up the line renderer on its own object at Start; UpdateLine discards the targets it is
 * given.
 */
#include "minigame/TargetConnectLine.h"

#include "platform/core/object/GameObject.h"

namespace Pelk::Ombrin {

void TargetConnectLine::UpdateLine(const std::vector<Engine::Handle<Target>>& targets) { static_cast<void>(targets); }

void TargetConnectLine::Start() { lineRenderer = GetComponent<Engine::LineRenderer>(); }

}  // namespace Pelk::Ombrin
