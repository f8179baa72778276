#include "play/figure/FigureBlink.h"

#include <algorithm>
#include <cmath>

#include "platform/core/runtime/Runtime.h"

namespace Pelk::Vexlo {

void FigureBlink::Update() {
  const float dt = GetRuntime().Time().DeltaTime();
  if (contact && contact->Touching()) {
    if (left <= 0.0f) phase = 0.0f;
    left = tail_seconds;
  } else {
    left = std::max(0.0f, left - dt);
  }
  if (left <= 0.0f) return Show(true);
  phase += dt;
  // Off for the first half of each period, so the first frame of a touch already shows it.
  Show(std::fmod(phase, blink_period) >= blink_period / 2.0f);
}

void FigureBlink::Show(bool shown) {
  for (const Engine::Handle<Engine::Renderer>& part : parts) {
    if (Engine::Renderer* renderer = part.Get(); renderer && renderer->IsEnabled() != shown)
      renderer->SetEnabled(shown);
  }
}

}  // namespace Pelk::Vexlo
